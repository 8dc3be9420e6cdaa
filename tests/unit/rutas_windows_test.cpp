/*
 * Checks the Windows path rules on plain text: whether a path is absolute, its drive or share
 * prefix, the root of that prefix, joining, splitting a destination, and the long form for UTF-16
 * paths. Each test walks a table of inputs and expected results. Results are compared exactly, so
 * the letter case and the separators of the input matter wherever a function hands part of it
 * back.
 */
#include "core/rutas_windows.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <string_view>

namespace kelvara::windows {
namespace {

// The two answers are independent: "C:Respaldos" has the prefix "C:" but is not absolute, because
// it is relative to the current folder of that drive. No value in prefijo means that the path has
// no prefix at all, which is different from an empty one.
struct CasoRuta {
    std::string_view ruta;
    bool absoluta;
    std::optional<std::string_view> prefijo;
};

TEST(RutasWindowsTest, FormasDePrefijoYRaiz) {
    // A drive is one ASCII letter and a colon at the very start, so a leading space, a digit or
    // the two bytes of "ñ" give no prefix. A network prefix needs a server and a share, neither of
    // them empty: "\\servidor\" and "\\servidor\\recurso" both fail. A single leading separator
    // names no drive, so "\Respaldos" is not absolute.
    const CasoRuta casos[] = {
        {"C:\\", true, "C:"},
        {"C:/", true, "C:"},
        {"c:\\Respaldos\\", true, "c:"},
        {"E:/Respaldos/2024", true, "E:"},
        {"C:", false, "C:"},
        {"C:Respaldos", false, "C:"},
        {"", false, std::nullopt},
        {"Respaldos", false, std::nullopt},
        {"Respaldos\\C:\\", false, std::nullopt},
        {"\\Respaldos", false, std::nullopt},
        {"/Respaldos", false, std::nullopt},
        {" C:\\Respaldos", false, std::nullopt},
        {"1:\\", false, std::nullopt},
        {"\xC3\xB1:\\", false, std::nullopt},
        {"\\\\servidor\\recurso", true, "\\\\servidor\\recurso"},
        {"\\\\servidor\\recurso\\Respaldos", true, "\\\\servidor\\recurso"},
        {"//servidor/recurso/Respaldos", true, "//servidor/recurso"},
        {"\\\\servidor/recurso\\x", true, "\\\\servidor/recurso"},
        {"\\\\servidor", false, std::nullopt},
        {"\\\\servidor\\", false, std::nullopt},
        {"\\\\servidor\\\\recurso", false, std::nullopt},
        {"\\\\\\recurso", false, std::nullopt},
        {"\\\\", false, std::nullopt},
        {"\\\\.\\COM1", true, "\\\\.\\COM1"},
        {"\\\\.\\C:\\Respaldos", true, "\\\\.\\C:"},
        {"//./C:/Respaldos", true, "//./C:"},
        {"\\\\.\\", false, std::nullopt},
        {"\\\\.", false, std::nullopt},
        {"\\\\?\\C:\\Respaldos", true, "\\\\?\\C:"},
        {"\\\\?\\C:", true, "\\\\?\\C:"},
        {"\\\\?\\UNC\\servidor\\recurso\\Respaldos", true, "\\\\?\\UNC\\servidor\\recurso"},
        {"\\\\?\\Volume{1234}\\Respaldos", true, "\\\\?\\Volume{1234}"},
        // Inside a verbatim path "/" is an ordinary character.
        {"\\\\?\\C:/Respaldos", true, "\\\\?\\C:/Respaldos"},
        {"\\\\?", false, std::nullopt},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(es_ruta_absoluta(caso.ruta), caso.absoluta) << caso.ruta;
        EXPECT_EQ(prefijo_de_unidad(caso.ruta), caso.prefijo) << caso.ruta;
    }
}

TEST(RutasWindowsTest, RaizParaElTipoDeUnidad) {
    // The root is the prefix plus one backslash, whichever separator the input used: "e:/Kelvara"
    // gives "e:\", with the letter case kept. A bare "E:" gets the backslash as well, although it
    // is not an absolute path. Without a prefix there is no root.
    const std::pair<std::string_view, std::optional<std::string>> casos[] = {
        {"E:\\Kelvara", "E:\\"},
        {"e:/Kelvara", "e:\\"},
        {"E:", "E:\\"},
        {"\\\\servidor\\recurso\\Kelvara", "\\\\servidor\\recurso\\"},
        {"\\\\?\\E:\\Kelvara", "\\\\?\\E:\\"},
        {"\\\\?\\UNC\\servidor\\recurso\\Kelvara", "\\\\?\\UNC\\servidor\\recurso\\"},
        {"\\\\.\\COM1", "\\\\.\\COM1\\"},
        {"\\Kelvara", std::nullopt},
        {"Kelvara", std::nullopt},
    };
    for (const auto& [ruta, raiz] : casos) EXPECT_EQ(raiz_de_unidad(ruta), raiz) << ruta;
}

TEST(RutasWindowsTest, UnirConUnaSolaBarra) {
    // Either separator at the end of the folder is enough. When none is there a backslash is
    // added, even to a folder written with slashes, so "E:/Respaldos" gives a mixed path.
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"E:\\Respaldos", "E:\\Respaldos\\kelvara-1.json"},
        {"E:\\Respaldos\\", "E:\\Respaldos\\kelvara-1.json"},
        {"E:/Respaldos/", "E:/Respaldos/kelvara-1.json"},
        {"E:/Respaldos", "E:/Respaldos\\kelvara-1.json"},
        {"E:\\", "E:\\kelvara-1.json"},
    };
    for (const auto& [carpeta, esperado] : casos) EXPECT_EQ(unir_ruta(carpeta, "kelvara-1.json"), esperado) << carpeta;
}

TEST(RutasWindowsTest, PartesDelDestino) {
    struct Caso {
        std::string_view destino;
        std::string_view carpeta;
        std::string_view nombre;
        std::string_view temporal;
    };
    // The folder loses its final separator unless it is a root: "E:\Respaldos\diario.bin" gives
    // "E:\Respaldos", but "E:\diario.bin" gives "E:\", and a share counts as a root too.
    // "E:diario.bin" must give "E:" with nothing added, since "E:\" would name another folder.
    const Caso casos[] = {
        {"E:\\Respaldos\\diario.bin", "E:\\Respaldos", "diario.bin", ".diario.bin.parcial"},
        {"E:/Respaldos/diario.bin", "E:/Respaldos", "diario.bin", ".diario.bin.parcial"},
        {"E:\\diario.bin", "E:\\", "diario.bin", ".diario.bin.parcial"},
        {"E:/diario.bin", "E:/", "diario.bin", ".diario.bin.parcial"},
        {"E:\\Respaldos\\\\diario.bin", "E:\\Respaldos", "diario.bin", ".diario.bin.parcial"},
        {"E:\\Respaldos\\..", "E:\\Respaldos", "..", ".kelvara.parcial"},
        {"E:\\Respaldos\\sub\\", "E:\\Respaldos", "sub\\", ".sub.parcial"},
        {"E:diario.bin", "E:", "diario.bin", ".diario.bin.parcial"},
        {"\\\\servidor\\recurso\\diario.bin", "\\\\servidor\\recurso\\", "diario.bin", ".diario.bin.parcial"},
        {"\\\\servidor\\recurso\\a\\diario.bin", "\\\\servidor\\recurso\\a", "diario.bin", ".diario.bin.parcial"},
        {"\\\\?\\E:\\Respaldos\\diario.bin", "\\\\?\\E:\\Respaldos", "diario.bin", ".diario.bin.parcial"},
        // Inside a verbatim path "/" belongs to the name.
        {"\\\\?\\E:\\Respaldos\\a/b", "\\\\?\\E:\\Respaldos", "a/b", ".a/b.parcial"},
        {"\\diario.bin", "\\", "diario.bin", ".diario.bin.parcial"},
    };
    for (const Caso& caso : casos) {
        Resultado<PartesDestino> partes = partes_de_destino(caso.destino);
        ASSERT_TRUE(partes) << caso.destino;
        EXPECT_EQ(partes->carpeta, caso.carpeta) << caso.destino;
        EXPECT_EQ(partes->nombre, caso.nombre) << caso.destino;
        EXPECT_EQ(partes->temporal, caso.temporal) << caso.destino;
        // carpeta_padre has to agree with the folder found by the split, so a change to one rule
        // must reach both functions.
        EXPECT_EQ(carpeta_padre(caso.destino), std::string(caso.carpeta)) << caso.destino;
    }
    // A drive root or a bare share leaves no name to write to, and "diario.bin" leaves no folder.
    // Here carpeta_padre answers with no value rather than an empty string.
    for (std::string_view destino : {"", "E:", "E:\\", "E:/", "\\\\servidor\\recurso", "\\\\servidor\\recurso\\",
                                     "\\\\?\\E:\\", "diario.bin", "\\"}) {
        Resultado<PartesDestino> partes = partes_de_destino(destino);
        ASSERT_FALSE(partes) << destino;
        EXPECT_EQ(partes.mensaje(), "Ruta no válida.") << destino;
        EXPECT_EQ(carpeta_padre(destino), std::nullopt) << destino;
    }
}

TEST(RutasWindowsTest, FormaLargaSoloParaRutasLargas) {
    const std::u16string nivel(100, u'n');
    // 3 characters for "C:\", three levels of 100 and two separators make 305. The assertion below
    // makes sure that this still reaches the limit; otherwise the long cases would come back
    // unchanged.
    const std::u16string larga = u"C:\\" + nivel + u"\\" + nivel + u"\\" + nivel;
    ASSERT_GE(larga.size(), largo_forma_larga);
    // The three characters of "C:\" plus largo_forma_larga - 4 make one less than the limit, the
    // longest path that must stay as it is.
    const std::u16string corta = u"C:\\" + std::u16string(largo_forma_larga - 4, u'c');
    struct Caso {
        std::u16string ruta;
        std::u16string esperada;
    };
    // Windows does not tidy up a path that starts with "\\?\", so the long form must arrive
    // already clean: slashes become backslashes, repeated and final ones go, "." disappears and
    // "x\.." cancels out. A ".." at the root is dropped, and it cannot climb above a share either.
    // "\\srv\rec" turns into "\\?\UNC\srv\rec". Paths already starting with "\\?\" or "\\.\" are
    // kept, and so are relative ones, "C:name" and "\name", however long they are.
    const Caso casos[] = {
        {corta, corta},
        {larga, u"\\\\?\\" + larga},
        {u"C:/" + nivel + u"/" + nivel + u"//" + nivel + u"/", u"\\\\?\\" + larga},
        {u"C:\\" + nivel + u"\\.\\" + nivel + u"\\x\\..\\" + nivel, u"\\\\?\\" + larga},
        {u"c:\\..\\..\\" + nivel + u"\\" + nivel + u"\\" + nivel, u"\\\\?\\c:\\" + nivel + u"\\" + nivel + u"\\" + nivel},
        {u"\\\\srv\\rec\\" + nivel + u"\\" + nivel + u"\\" + nivel,
         u"\\\\?\\UNC\\srv\\rec\\" + nivel + u"\\" + nivel + u"\\" + nivel},
        {u"//srv/rec/../" + nivel + u"/" + nivel + u"/" + nivel,
         u"\\\\?\\UNC\\srv\\rec\\" + nivel + u"\\" + nivel + u"\\" + nivel},
        {u"\\\\?\\" + larga, u"\\\\?\\" + larga},
        {u"\\\\.\\" + larga.substr(0, 2) + larga.substr(2), u"\\\\.\\" + larga},
        {nivel + u"\\" + nivel + u"\\" + nivel, nivel + u"\\" + nivel + u"\\" + nivel},
        {u"C:" + nivel + u"\\" + nivel + u"\\" + nivel, u"C:" + nivel + u"\\" + nivel + u"\\" + nivel},
        {u"\\" + nivel + u"\\" + nivel + u"\\" + nivel, u"\\" + nivel + u"\\" + nivel + u"\\" + nivel},
    };
    for (const Caso& caso : casos) {
        // A u16string cannot be streamed into the narrow message, so a failing row is told by its
        // length.
        EXPECT_TRUE(forma_larga(caso.ruta) == caso.esperada) << caso.ruta.size();
    }
}

}  // namespace
}  // namespace kelvara::windows
