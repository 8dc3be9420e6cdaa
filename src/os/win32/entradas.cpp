#include "os/win32/entradas.hpp"

#include <windows.h>

namespace kelvara::os::win32 {
namespace {

constexpr DWORD compartir_todo = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Spelt out here: the headers offer them only for builds that require a newer Windows.
constexpr DWORD disposicion_borrar = 0x1;
constexpr DWORD disposicion_posix = 0x2;
constexpr DWORD disposicion_ignorar_solo_lectura = 0x10;
struct DisposicionEx {
    DWORD banderas;
};
constexpr auto clase_disposicion_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);  // FileDispositionInfoEx

bool lleva_a_carpeta(const std::wstring& ruta, DWORD atributos) {
    if (atributos & FILE_ATTRIBUTE_DIRECTORY) return true;
    if (!(atributos & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    const std::optional<std::uint32_t> destino = atributos_siguiendo(ruta);
    return destino && (*destino & FILE_ATTRIBUTE_DIRECTORY);
}

// The plain deletion was refused: the file, not a link's target, is opened for deletion and
// marked with its read-only attribute ignored. Where the system lacks that mark, the attribute
// is cleared first and put back if the deletion still fails.
bool borrar_ignorando_solo_lectura(const std::wstring& ruta) {
    const HANDLE archivo =
        ::CreateFileW(ruta.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, compartir_todo, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (archivo == INVALID_HANDLE_VALUE) return false;
    bool hecho = false;
    FILE_BASIC_INFO basico{};
    if (::GetFileInformationByHandleEx(archivo, FileBasicInfo, &basico, sizeof basico) &&
        !lleva_a_carpeta(ruta, basico.FileAttributes)) {
        DisposicionEx marca{disposicion_borrar | disposicion_posix | disposicion_ignorar_solo_lectura};
        hecho = ::SetFileInformationByHandle(archivo, clase_disposicion_ex, &marca, sizeof marca);
        if (!hecho && (basico.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
            FILE_BASIC_INFO sin_solo_lectura{};  // zero times are left as they are
            sin_solo_lectura.FileAttributes = basico.FileAttributes & ~FILE_ATTRIBUTE_READONLY;
            if (sin_solo_lectura.FileAttributes == 0) sin_solo_lectura.FileAttributes = FILE_ATTRIBUTE_NORMAL;
            if (::SetFileInformationByHandle(archivo, FileBasicInfo, &sin_solo_lectura, sizeof sin_solo_lectura)) {
                FILE_DISPOSITION_INFO borrar{TRUE};
                hecho = ::SetFileInformationByHandle(archivo, FileDispositionInfo, &borrar, sizeof borrar);
                if (!hecho) {
                    FILE_BASIC_INFO como_estaba{};
                    como_estaba.FileAttributes = basico.FileAttributes;
                    ::SetFileInformationByHandle(archivo, FileBasicInfo, &como_estaba, sizeof como_estaba);
                }
            }
        }
    }
    ::CloseHandle(archivo);
    return hecho;
}

}  // namespace

std::optional<std::uint32_t> atributos_siguiendo(const std::wstring& ruta) {
    const HANDLE h = ::CreateFileW(ruta.c_str(), 0, compartir_todo, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION datos{};
    const bool leido = ::GetFileInformationByHandle(h, &datos);
    ::CloseHandle(h);
    if (!leido) return std::nullopt;
    return datos.dwFileAttributes;
}

std::uint32_t borrar_como_archivo(const std::wstring& ruta) {
    const DWORD atributos = ::GetFileAttributesW(ruta.c_str());
    if (atributos != INVALID_FILE_ATTRIBUTES && lleva_a_carpeta(ruta, atributos)) return ERROR_ACCESS_DENIED;
    if (::DeleteFileW(ruta.c_str())) return 0;
    const DWORD primero = ::GetLastError();
    if (primero != ERROR_ACCESS_DENIED) return primero;
    if (borrar_ignorando_solo_lectura(ruta)) return 0;
    // Where a read-only file cannot even be opened for deletion (Wine, for one), the attribute
    // is cleared by name, and put back if the deletion still fails. Never on a link, whose
    // attributes by name may be its target's.
    if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY) &&
        !(atributos & FILE_ATTRIBUTE_REPARSE_POINT)) {
        const DWORD sin_solo_lectura = atributos & ~FILE_ATTRIBUTE_READONLY;
        if (::SetFileAttributesW(ruta.c_str(), sin_solo_lectura == 0 ? FILE_ATTRIBUTE_NORMAL : sin_solo_lectura)) {
            if (::DeleteFileW(ruta.c_str())) return 0;
            ::SetFileAttributesW(ruta.c_str(), atributos);
        }
    }
    return primero;
}

std::uint32_t recorrer_carpeta(const std::wstring& carpeta, const std::function<void(const Entrada&)>& cada) {
    std::wstring patron = carpeta;
    if (patron.empty() || (patron.back() != L'\\' && patron.back() != L'/')) patron.push_back(L'\\');
    patron.push_back(L'*');
    WIN32_FIND_DATAW datos{};
    const HANDLE busqueda = ::FindFirstFileExW(patron.c_str(), FindExInfoBasic, &datos, FindExSearchNameMatch,
                                               nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (busqueda == INVALID_HANDLE_VALUE) {
        const DWORD numero = ::GetLastError();
        // The root of an empty drive has no "." to find.
        return numero == ERROR_FILE_NOT_FOUND ? 0 : numero;
    }
    do {
        const std::wstring_view nombre = datos.cFileName;
        if (nombre == L"." || nombre == L"..") continue;
        const bool reanalisis = datos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        cada(Entrada{std::wstring(nombre), datos.dwFileAttributes, reanalisis ? datos.dwReserved0 : 0,
                     (std::uint64_t{datos.ftLastWriteTime.dwHighDateTime} << 32) | datos.ftLastWriteTime.dwLowDateTime});
    } while (::FindNextFileW(busqueda, &datos));
    ::FindClose(busqueda);
    return 0;
}

}  // namespace kelvara::os::win32
