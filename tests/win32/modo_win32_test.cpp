// The start-up mode's questions to Windows, with the drive type answered by the test.
#include <gtest/gtest.h>

#include "os/modo.hpp"
#include "os/win32/unidad.hpp"
#include "win32/carpeta_windows.hpp"

namespace kelvara {
namespace {

// Fixture that runs elegir_modo on real folders while a lambda answers the drive type, so the
// removable case needs no removable drive.
class ModoWin32 : public pruebas::CarpetaWindows {
protected:
    // The choice for an executable in `carpeta` whose drive has type `tipo`; records the roots asked.
    ModoArranque elegir(const std::string& carpeta, unsigned tipo) {
        // Clearing first makes the list hold only the roots of the latest call, so a test can
        // compare it with an exact value after several calls.
        raices.clear();
        // Only the drive type is replaced: the outer lambda still goes through
        // en_unidad_extraible, which works out the root from the folder and hands it to the inner
        // one.
        return elegir_modo(os::ConsultasDelSistema(carpeta + "\\kelvara.exe", [this, tipo](const std::string& c) {
            return os::win32::en_unidad_extraible(c, [this, tipo](const std::string& raiz) {
                raices.push_back(raiz);
                return tipo;
            });
        }));
    }
    std::vector<std::string> raices;
};

TEST_F(ModoWin32, ConsultasDelSistema) {
    const os::ConsultasDelSistema s;
    const std::optional<std::string> ejecutable = s.ruta_ejecutable();
    ASSERT_TRUE(ejecutable);
    EXPECT_TRUE(ejecutable->ends_with("modo_win32_test.exe")) << *ejecutable;
    EXPECT_TRUE(pruebas::existe(*ejecutable));
    // A drive root keeps its backslash, because "E:" alone means the current folder of that drive
    // to Windows.
    EXPECT_EQ(s.carpeta_padre("E:\\kelvara.exe"), "E:\\");
    EXPECT_EQ(s.carpeta_padre("C:\\Program Files\\Kelvara\\kelvara.exe"), "C:\\Program Files\\Kelvara");
    EXPECT_EQ(s.carpeta_padre("\\\\srv\\rec\\kelvara.exe"), "\\\\srv\\rec\\");
    // The separator is added only where it is missing: "E:\" already ends in one, "C:\Kelvara"
    // does not.
    EXPECT_EQ(s.unir("E:\\", "KelvaraDatos"), "E:\\KelvaraDatos");
    EXPECT_EQ(s.unir("C:\\Kelvara", "KelvaraDatos"), "C:\\Kelvara\\KelvaraDatos");

    pruebas::escribir(ruta("archivo"), "x");
    EXPECT_TRUE(s.es_carpeta(dir));
    EXPECT_FALSE(s.es_carpeta(ruta("archivo")));
    EXPECT_FALSE(s.es_carpeta(ruta("falta")));
    // One call creates the missing parents too, and accepts both kinds of slash in the same path.
    EXPECT_TRUE(s.crear_carpetas(ruta("a\\b/KelvaraDatos")));
    EXPECT_TRUE(pruebas::es_carpeta(ruta("a\\b\\KelvaraDatos")));
    EXPECT_TRUE(s.crear_carpetas(ruta("a\\b\\KelvaraDatos"))) << "already there";
    EXPECT_FALSE(s.crear_carpetas(ruta("archivo"))) << "a file in the way";
    EXPECT_FALSE(s.crear_carpetas(ruta("archivo\\KelvaraDatos")));

    // Wine maps every drive as fixed: the real query says so, and removable comes from the test.
    EXPECT_EQ(os::win32::tipo_de_unidad(dir.substr(0, 3)), unsigned(DRIVE_FIXED));
    EXPECT_FALSE(s.en_medio_extraible(dir));
}

TEST_F(ModoWin32, EleccionSobreCarpetasReales) {
    pruebas::crear_carpeta(ruta("presente"));
    pruebas::crear_carpeta(ruta("presente\\KelvaraDatos"));
    // A fixed drive alone gives a non-portable choice, as the "fijo" case below shows, so here the
    // existing data folder must be what decides.
    ModoArranque modo = elegir(ruta("presente"), DRIVE_FIXED);
    EXPECT_TRUE(modo.portatil);
    EXPECT_EQ(modo.carpeta_datos, ruta("presente\\KelvaraDatos"));
    EXPECT_TRUE(raices.empty()) << "a folder already there needs no drive query";

    pruebas::crear_carpeta(ruta("usb"));
    modo = elegir(ruta("usb"), DRIVE_REMOVABLE);
    EXPECT_TRUE(modo.portatil);
    EXPECT_TRUE(pruebas::es_carpeta(ruta("usb\\KelvaraDatos")));
    // Comparing the whole list proves there was exactly one query, and for the root rather than
    // the folder: with dir under "C:\", the list is {"C:\"}.
    EXPECT_EQ(raices, std::vector<std::string>{dir.substr(0, 2) + "\\"});

    pruebas::crear_carpeta(ruta("fijo"));
    // These are the GetDriveType results other than DRIVE_REMOVABLE, which is 2.
    for (unsigned tipo : {0u, 1u, 3u, 4u, 5u, 6u}) {
        EXPECT_FALSE(elegir(ruta("fijo"), tipo).portatil) << tipo;
    }
    // A folder left behind by one round would make the next one portable, as in the "presente"
    // case.
    EXPECT_FALSE(pruebas::existe(ruta("fijo\\KelvaraDatos")));

    pruebas::crear_carpeta(ruta("estorbo"));
    pruebas::escribir(ruta("estorbo\\KelvaraDatos"), "un archivo");
    // The drive qualifies, but a file holds the data folder's name, so the folder can't be created
    // and the choice falls back to non-portable.
    EXPECT_FALSE(elegir(ruta("estorbo"), DRIVE_REMOVABLE).portatil);
}

TEST(UnidadWin32, LaRaizEsElPrefijoTalComoSeEscribio) {
    struct Caso {
        const char* carpeta;
        std::optional<std::string> raiz;
    };
    const Caso casos[] = {
        {"e:\\Kelvara", "e:\\"},
        {"\\\\srv\\rec\\Kelvara", "\\\\srv\\rec\\"},
        {"\\\\?\\E:\\Kelvara", "\\\\?\\E:\\"},
        {"\\Kelvara", std::nullopt},
    };
    for (const Caso& caso : casos) {
        // Starts empty in each round and stays so if the callback isn't called, which is what the
        // path without a drive or share expects.
        std::optional<std::string> preguntada;
        const bool extraible = os::win32::en_unidad_extraible(caso.carpeta, [&](const std::string& raiz) {
            preguntada = raiz;
            // With this answer the result depends only on whether a root was found: "\Kelvara" has
            // none, so it gives false.
            return os::win32::unidad_extraible;
        });
        EXPECT_EQ(preguntada, caso.raiz) << caso.carpeta;
        EXPECT_EQ(extraible, caso.raiz.has_value()) << caso.carpeta;
    }
}

}  // namespace
}  // namespace kelvara
