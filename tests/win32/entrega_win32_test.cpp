// The PDF hand-over in the user's temporary folder of the Wine prefix.
#include <gtest/gtest.h>

#include "archivos/entrega_pdf.hpp"
#include "os/entrega.hpp"
#include "win32/carpeta_windows.hpp"

namespace kelvara {
namespace {

using framework::Bytes;
using pruebas::leer;

// Points the user name at a value holding the process number, so that the hand-over works in a
// folder no other run shares. The name in carpeta must stay in step with the one set in USERNAME.
class EntregaWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        ::SetEnvironmentVariableW(L"USER", nullptr);
        ::SetEnvironmentVariableW(L"USERNAME", (L"ana-" + std::to_wstring(::GetCurrentProcessId())).c_str());
        carpeta = os::carpeta_temporal() + "kelvara-impresion-ana-" + std::to_string(::GetCurrentProcessId());
        pruebas::borrar_arbol(pruebas::sistema(carpeta));
    }
    void TearDown() override { pruebas::borrar_arbol(pruebas::sistema(carpeta)); }

    // The "(success)" text lets one string comparison cover both outcomes and shows up plainly
    // when a failure was expected.
    static std::string mensaje(const Resultado<void>& r) { return r ? "(success)" : r.mensaje(); }

    // Sets the entry's last-write time that many seconds back.
    static void envejecer(const std::string& ruta, long long segundos) {
        // The backup flag is what allows a folder to be opened, and one of the aged entries is a
        // folder.
        const HANDLE h = ::CreateFileW(pruebas::sistema(ruta).c_str(), FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << ruta;
        FILETIME ahora;
        ::GetSystemTimeAsFileTime(&ahora);
        ULARGE_INTEGER t{};
        t.LowPart = ahora.dwLowDateTime;
        t.HighPart = ahora.dwHighDateTime;
        // File times count steps of 100 nanoseconds, 10,000,000 to a second. A negative argument
        // works too: -3600 wraps around in the unsigned cast, and subtracting it moves the time
        // one hour ahead.
        t.QuadPart -= static_cast<ULONGLONG>(segundos * 10'000'000);
        FILETIME antes{t.LowPart, t.HighPart};
        EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &antes));
        ::CloseHandle(h);
    }

    std::string carpeta;
};

TEST_F(EntregaWin32, LaCarpetaTemporalDelUsuario) {
    const std::string temporal = os::carpeta_temporal();
    ASSERT_FALSE(temporal.empty());
    EXPECT_EQ(temporal.back(), '\\');
    EXPECT_TRUE(pruebas::es_carpeta(temporal));
    ::SetEnvironmentVariableW(L"KELVARA_PRUEBA", L"\u00f1");
    EXPECT_EQ(os::variable_entorno("KELVARA_PRUEBA"), "\xc3\xb1");
    ::SetEnvironmentVariableW(L"KELVARA_PRUEBA", L"");
    EXPECT_EQ(os::variable_entorno("KELVARA_PRUEBA"), "") << "set but empty counts as set";
    // Half of a surrogate pair has no UTF-8 form, so the variable reads as absent instead of
    // giving damaged text.
    const wchar_t suelto[] = {L'a', wchar_t(0xD800), 0};
    ::SetEnvironmentVariableW(L"KELVARA_PRUEBA", suelto);
    EXPECT_EQ(os::variable_entorno("KELVARA_PRUEBA"), std::nullopt) << "not Unicode text";
    ::SetEnvironmentVariableW(L"KELVARA_PRUEBA", nullptr);
    EXPECT_EQ(os::variable_entorno("KELVARA_PRUEBA"), std::nullopt);
}

TEST_F(EntregaWin32, GuardaYLimpiaLoViejo) {
    // On Windows the call ends with this message even when all went well, but the PDF has been
    // saved by then, under the decoded name plus ".pdf".
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{'%', 'P', 'D', 'F'}, {{"nombre", "receta%20Ana"}})), "Solo en Linux.");
    EXPECT_EQ(leer(carpeta + "\\receta Ana.pdf"), "%PDF");

    pruebas::crear_carpeta(carpeta + "\\subcarpeta-vieja");
    for (const char* nombre : {"justo.pdf", "vencido.pdf", "futuro.pdf", "solo-lectura.pdf"}) {
        pruebas::escribir(carpeta + "\\" + nombre, "x");
    }
    // The limit is 43,200 seconds, or 12 hours. The five-second margins give ages of 43,195 and
    // 43,206, so a slow run doesn't push "justo.pdf" over the limit before the cleaning happens.
    envejecer(carpeta + "\\justo.pdf", 43'200 - 5);
    envejecer(carpeta + "\\vencido.pdf", 43'201 + 5);
    envejecer(carpeta + "\\futuro.pdf", -3600);
    envejecer(carpeta + "\\subcarpeta-vieja", 100'000);
    envejecer(carpeta + "\\solo-lectura.pdf", 100'000);
    ::SetFileAttributesW(pruebas::sistema(carpeta + "\\solo-lectura.pdf").c_str(), FILE_ATTRIBUTE_READONLY);

    // This second delivery triggers the cleaning of the aged entries. Having no name header, it
    // saves its own bytes as "documento.pdf".
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "Solo en Linux.");
    EXPECT_TRUE(pruebas::existe(carpeta + "\\justo.pdf"));
    EXPECT_FALSE(pruebas::existe(carpeta + "\\vencido.pdf"));
    // A date ahead of the clock must count as recent; an age worked out without sign would look
    // enormous and delete the file.
    EXPECT_TRUE(pruebas::existe(carpeta + "\\futuro.pdf"));
    // Old folders are kept, as the cleaning removes files only.
    EXPECT_TRUE(pruebas::es_carpeta(carpeta + "\\subcarpeta-vieja"));
    EXPECT_FALSE(pruebas::existe(carpeta + "\\solo-lectura.pdf"));
    EXPECT_TRUE(pruebas::existe(carpeta + "\\documento.pdf"));
}

TEST_F(EntregaWin32, UnArchivoEnLugarDeLaCarpeta) {
    // A plain file takes the folder's name, so the folder can't be created. The call must report
    // this and leave the file's content as it was.
    pruebas::escribir(carpeta, "estorbo");
    EXPECT_EQ(mensaje(abrir_pdf(Bytes{1}, {})), "No se pudo preparar el PDF: " + pruebas::texto(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(leer(carpeta), "estorbo");
}

}  // namespace
}  // namespace kelvara
