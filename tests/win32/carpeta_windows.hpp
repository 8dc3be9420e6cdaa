/*
 * Gives each test an empty folder of its own and lets it prepare and inspect files through direct
 * Win32 calls, so that results aren't checked with the code under test. Paths are handled as UTF-8
 * strings and pass through sistema() just before a system call. The fixture clears its folder
 * before the test and again afterwards; a test builds paths with ruta() and compares what is left
 * with entradas(). The helpers that use ASSERT end only themselves on failure, and the calling
 * test goes on.
 */
#pragma once
// A real folder per test in the user's temporary folder of the Wine prefix, and small helpers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/unicode.hpp"
#include "os/error_sistema.hpp"

namespace kelvara::pruebas {

inline std::wstring ancho(const std::string& texto) {
    const std::u16string u = utf16_de_utf8(texto);
    // Copying unit by unit is enough because wchar_t has 16 bits on Windows, so surrogate pairs
    // pass through unchanged.
    return std::wstring(u.begin(), u.end());
}

inline std::string estrecho(const std::wstring& texto) { return utf8_de_utf16(std::u16string(texto.begin(), texto.end())); }

// Any path, long ones too, as the system's calls take it.
inline std::wstring sistema(const std::string& ruta) {
    std::wstring r = ancho(ruta);
    // The "\\?\" prefix turns off the system's own path clean-up, so forward slashes have to be
    // converted before it is added.
    for (wchar_t& c : r) c = c == L'/' ? L'\\' : c;
    // The threshold sits below 260 because folder creation has a lower limit, 248 characters.
    // Paths already starting with two backslashes are left alone, which avoids a second prefix.
    return r.size() >= 240 && r.rfind(L"\\\\", 0) != 0 ? L"\\\\?\\" + r : r;
}

inline std::vector<std::uint8_t> bytes(const std::string& texto) { return {texto.begin(), texto.end()}; }

// The system's text of a Win32 error code, as the messages carry it.
inline std::string texto(DWORD numero) { return os::texto_error_sistema(int(numero)); }

inline void escribir(const std::string& ruta, const std::string& contenido) {
    // CREATE_ALWAYS empties an existing file. The system refuses it for a hidden or read-only one,
    // so tests set those attributes after writing.
    const HANDLE h = ::CreateFileW(sistema(ruta).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << ruta << ": " << ::GetLastError();
    DWORD escritos = 0;
    ::WriteFile(h, contenido.data(), DWORD(contenido.size()), &escritos, nullptr);
    ::CloseHandle(h);
}

// The file's bytes, or "(none)" when it cannot be read.
inline std::string leer(const std::string& ruta) {
    const HANDLE h =
        ::CreateFileW(sistema(ruta).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The marker differs from the empty string, which is what an existing file without content
    // gives.
    if (h == INVALID_HANDLE_VALUE) return "(none)";
    std::string contenido;
    char memoria[65536];
    DWORD leidos = 0;
    while (::ReadFile(h, memoria, sizeof memoria, &leidos, nullptr) && leidos > 0) contenido.append(memoria, leidos);
    ::CloseHandle(h);
    return contenido;
}

inline DWORD atributos(const std::string& ruta) { return ::GetFileAttributesW(sistema(ruta).c_str()); }
inline bool existe(const std::string& ruta) { return atributos(ruta) != INVALID_FILE_ATTRIBUTES; }
inline bool es_carpeta(const std::string& ruta) {
    const DWORD a = atributos(ruta);
    // The failure value has all its bits set, the folder bit among them, so without the first
    // comparison a missing path would pass for a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
inline void crear_carpeta(const std::string& ruta) {
    ASSERT_TRUE(::CreateDirectoryW(sistema(ruta).c_str(), nullptr)) << ruta << ": " << ::GetLastError();
}

// Removes a tree, read-only files and paths of any length included.
inline void borrar_arbol(const std::wstring& carpeta) {
    // Works depth first, since the system removes only empty folders. Attributes are reset before
    // each removal because a read-only entry would refuse it. A linked folder is removed as a link
    // without entering it, which leaves its target's contents alone.
    WIN32_FIND_DATAW datos;
    const HANDLE h = ::FindFirstFileW((carpeta + L"\\*").c_str(), &datos);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nombre = datos.cFileName;
            if (nombre == L"." || nombre == L"..") continue;
            const std::wstring ruta = carpeta + L"\\" + nombre;
            ::SetFileAttributesW(ruta.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (datos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (!(datos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) borrar_arbol(ruta);
                ::RemoveDirectoryW(ruta.c_str());
            } else {
                ::DeleteFileW(ruta.c_str());
            }
        } while (::FindNextFileW(h, &datos));
        ::FindClose(h);
    }
    ::RemoveDirectoryW(carpeta.c_str());
}

class CarpetaWindows : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temporal[MAX_PATH + 1];
        const DWORD largo = ::GetTempPathW(MAX_PATH + 1, temporal);
        ASSERT_GT(largo, 0u);
        // The temporary path already ends with a backslash. The process number and the test's
        // name, as in "kelvara-w-1234-Existe", keep parallel runs apart.
        dir = estrecho(std::wstring(temporal, largo)) + "kelvara-w-" + std::to_string(::GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        borrar_arbol(sistema(dir));
        crear_carpeta(dir);
    }
    void TearDown() override { borrar_arbol(sistema(dir)); }

    std::string ruta(const std::string& nombre) const { return dir + "\\" + nombre; }

    // The names in the folder, whatever they are.
    std::set<std::string> entradas() const {
        // A set makes comparisons independent of the enumeration order.
        std::set<std::string> nombres;
        WIN32_FIND_DATAW datos;
        const HANDLE h = ::FindFirstFileW((sistema(dir) + L"\\*").c_str(), &datos);
        if (h == INVALID_HANDLE_VALUE) return nombres;
        do {
            const std::wstring nombre = datos.cFileName;
            if (nombre != L"." && nombre != L"..") nombres.insert(estrecho(nombre));
        } while (::FindNextFileW(h, &datos));
        ::FindClose(h);
        return nombres;
    }

    // A folder whose path is longer than `largo` characters, made one level at a time.
    std::string carpeta_profunda(std::size_t largo) const {
        std::string camino = dir;
        // Each level adds 101 characters: from a dir of 60, a largo of 300 gives 161, 262 and then
        // 363. EXPECT is used because ASSERT can't be used in a function that returns a value.
        while (camino.size() <= largo) {
            camino += "\\" + std::string(100, 'p');
            EXPECT_TRUE(::CreateDirectoryW((L"\\\\?\\" + ancho(camino)).c_str(), nullptr)) << ::GetLastError();
        }
        return camino;
    }

    std::string dir;
};

}  // namespace kelvara::pruebas
