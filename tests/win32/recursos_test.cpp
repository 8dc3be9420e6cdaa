// The executable's resources, carried by this test program exactly as by the program itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/icono.hpp"
#include "os/icono.hpp"
#include "os/win32/icono_modulo.hpp"

namespace kelvara {
namespace {

std::wstring ejecutable() {
    wchar_t ruta[MAX_PATH];
    // A null module means the running executable; the returned length excludes the terminator, so
    // it can size the string directly.
    const DWORD largo = ::GetModuleFileNameW(nullptr, ruta, MAX_PATH);
    return std::wstring(ruta, largo);
}

// The icon group's own image of that size, red-green-blue-alpha, from this test's resources.
std::vector<std::uint8_t> pixeles_esperados(std::uint32_t lado) {
    // The raw copies are stored under 100 plus the side, so 32 is resource 132 and 48 is 148; type
    // 10 is RT_RCDATA.
    const HRSRC recurso = ::FindResourceW(nullptr, MAKEINTRESOURCEW(100 + lado), MAKEINTRESOURCEW(10));
    // An empty result tells the caller that there is no copy of this size.
    if (!recurso) return {};
    const auto* datos = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(nullptr, recurso)));
    return std::vector<std::uint8_t>(datos, datos + ::SizeofResource(nullptr, recurso));
}

// Loads and converts in one step; an empty result means that either of the two failed.
std::optional<PixelesIcono> icono_de_ventana(std::uint32_t lado) {
    std::optional<os::IconoPrograma> icono = os::cargar_icono_programa(lado, lado);
    if (!icono) return std::nullopt;
    return convertir_icono(icono->color, icono->mascara);
}

TEST(Recursos, IconoAlTamanoDeLaMetricaConSusPixeles) {
    const os::MetricasIcono metricas = os::metricas_icono();
    EXPECT_EQ(metricas.ancho, ::GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(metricas.alto, ::GetSystemMetrics(SM_CYICON));
    ASSERT_EQ(metricas.ancho, metricas.alto) << "the test compares square images";
    const std::uint32_t lado = lado_icono(metricas.ancho);
    // The metric's size, the fallback for a metric of 0 or less, and one size more.
    for (std::uint32_t medida : {lado, lado_icono(0), lado_icono(-1), 48u}) {
        const std::optional<PixelesIcono> imagen = icono_de_ventana(medida);
        ASSERT_TRUE(imagen) << medida;
        EXPECT_EQ(imagen->ancho, medida);
        EXPECT_EQ(imagen->alto, medida);
        const std::vector<std::uint8_t> esperados = pixeles_esperados(medida);
        if (esperados.empty()) {
            // Missing copies are tolerated only for other sizes; without this check, losing
            // resource 132 or 148 would silently skip the pixel comparison.
            EXPECT_TRUE(medida != 32 && medida != 48) << "the test carries these two";
            continue;  // a metric of a size the test carries no copy of
        }
        // Four bytes a pixel, so a side of 32 gives 4096 bytes.
        ASSERT_EQ(imagen->rgba.size(), esperados.size()) << medida;
        // EXPECT_TRUE on the comparison keeps a failure from dumping both byte vectors, as
        // EXPECT_EQ would.
        EXPECT_TRUE(imagen->rgba == esperados) << medida << " px: not the icon group's own image";
    }
}

TEST(Recursos, AnchoYAltoSonLosDeLasMetricas) {
    // Unequal sides reveal a swap of width and height, which square icons would hide.
    std::optional<os::IconoPrograma> icono = os::cargar_icono_programa(32, 48);
    ASSERT_TRUE(icono);
    const std::optional<PixelesIcono> imagen = convertir_icono(icono->color, icono->mascara);
    ASSERT_TRUE(imagen);
    EXPECT_EQ(imagen->ancho, 32u);
    EXPECT_EQ(imagen->alto, 48u);
    EXPECT_EQ(imagen->rgba.size(), 32u * 48u * 4u);
}

TEST(Recursos, SinElRecursoNoHayIcono) {
    std::wstring otro = ejecutable();
    // The + 1 keeps the separator, so the other module is looked for beside this test:
    // "C:\t\a.exe" becomes "C:\t\kelvara_sin_recursos.exe".
    otro = otro.substr(0, otro.find_last_of(L"\\/") + 1) + L"kelvara_sin_recursos.exe";
    // Loading as a data file maps the module for resource lookups without running any of its code.
    const HMODULE modulo = ::LoadLibraryExW(otro.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(modulo, nullptr) << ::GetLastError();
    EXPECT_FALSE(os::win32::cargar_icono_de_modulo(modulo, 32, 32));
    ::FreeLibrary(modulo);
    // Windows resource functions take a null module as the running executable, which does carry an
    // icon group, so the routine has to refuse null by itself.
    EXPECT_FALSE(os::win32::cargar_icono_de_modulo(nullptr, 32, 32));
}

TEST(Recursos, GrupoDeIconos) {
    const HRSRC recurso = ::FindResourceExW(nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(32512),
                                            MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    ASSERT_NE(recurso, nullptr);
    const auto* datos = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(nullptr, recurso)));
    // The group header is three little-endian 16-bit words, with the image count in the third, at
    // bytes 4 and 5.
    const std::uint16_t cuenta = datos[4] | (datos[5] << 8);
    ASSERT_EQ(cuenta, 6);
    std::vector<unsigned> lados;
    for (unsigned i = 0; i < cuenta; ++i) {
        // Entries follow the 6-byte header and take 14 bytes each in a resource, so entry 2 starts
        // at byte 34.
        const std::uint8_t* entrada = datos + 6 + 14 * i;
        // The width is a single byte, so 256 doesn't fit and is stored as 0.
        lados.push_back(entrada[0] == 0 ? 256 : entrada[0]);
        EXPECT_EQ(entrada[6] | (entrada[7] << 8), 32) << "bits a pixel";
    }
    // The order of the entries counts as well as their sizes.
    EXPECT_EQ(lados, (std::vector<unsigned>{16, 24, 32, 48, 64, 256}));
}

TEST(Recursos, VersionYSusTextos) {
    const std::wstring ruta = ejecutable();
    DWORD ignorado = 0;
    const DWORD largo = ::GetFileVersionInfoSizeW(ruta.c_str(), &ignorado);
    ASSERT_GT(largo, 0u);
    std::vector<std::uint8_t> bloque(largo);
    ASSERT_TRUE(::GetFileVersionInfoW(ruta.c_str(), 0, largo, bloque.data()));

    VS_FIXEDFILEINFO* fija = nullptr;
    UINT tamano = 0;
    // VerQueryValueW returns pointers into bloque, so the buffer must outlive each value read from
    // it.
    ASSERT_TRUE(::VerQueryValueW(bloque.data(), L"\\", reinterpret_cast<void**>(&fija), &tamano));
    // Each half packs two 16-bit numbers, high word first: 0x00010000 is 1.0 and 0x00080000 is
    // 8.0, which together make 1.0.8.0.
    EXPECT_EQ(fija->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fija->dwFileVersionLS, 0x00080000u);
    EXPECT_EQ(fija->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fija->dwProductVersionLS, 0x00080000u);
    EXPECT_EQ(fija->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fija->dwFileOS, DWORD(VOS__WINDOWS32));

    DWORD* traduccion = nullptr;
    ASSERT_TRUE(::VerQueryValueW(bloque.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&traduccion),
                                 &tamano));
    // The low word is the language and the high word the code page, so the expected value is
    // 0x04B00000.
    EXPECT_EQ(*traduccion, DWORD(1200) << 16) << "language neutral, code page 1200";

    const std::pair<const wchar_t*, std::wstring> textos[] = {
        {L"CompanyName", L"Wendrosoft"}, {L"FileDescription", L"Kelvara"}, {L"ProductName", L"Kelvara"},
        {L"FileVersion", L"1.0.8"},      {L"ProductVersion", L"1.0.8"},
    };
    for (const auto& [clave, valor] : textos) {
        wchar_t* leido = nullptr;
        // The block name is the same pair in hexadecimal, language first: 0000, then 04b0 for
        // 1200. Changing the translation means changing this path too.
        const std::wstring camino = std::wstring(L"\\StringFileInfo\\000004b0\\") + clave;
        ASSERT_TRUE(::VerQueryValueW(bloque.data(), camino.c_str(), reinterpret_cast<void**>(&leido), &tamano));
        EXPECT_EQ(std::wstring(leido), valor);
    }
    wchar_t* aviso = nullptr;
    ASSERT_TRUE(::VerQueryValueW(bloque.data(), L"\\StringFileInfo\\000004b0\\LegalCopyright",
                                 reinterpret_cast<void**>(&aviso), &tamano));
    // Only part of the notice is checked, so the rest of its text can change freely.
    EXPECT_NE(std::wstring(aviso).find(L"Wendrosoft"), std::wstring::npos);
}

TEST(Recursos, ManifiestoDeControlesComunes) {
    // Resource ID 1 is where Windows looks for the manifest of an executable when it creates the
    // process.
    const HRSRC recurso = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(recurso, nullptr);
    const char* datos = static_cast<const char*>(::LockResource(::LoadResource(nullptr, recurso)));
    // The resource is raw text with no promised terminator, so its length comes from
    // SizeofResource.
    const std::string manifiesto(datos, ::SizeofResource(nullptr, recurso));
    // The search is literal: a different attribute order or spacing in the manifest fails here
    // even if the XML means the same.
    EXPECT_NE(manifiesto.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifiesto.find("processorArchitecture=\"*\""), std::string::npos);
    EXPECT_NE(manifiesto.find("language=\"*\""), std::string::npos);
}

}  // namespace
}  // namespace kelvara
