#include "os/archivos.hpp"

#include <windows.h>

#include <algorithm>

#include "core/atributos_windows.hpp"
#include "core/espera_turno.hpp"
#include "core/rutas_windows.hpp"
#include "os/error_sistema.hpp"
#include "os/win32/entradas.hpp"
#include "os/win32/texto.hpp"

namespace kelvara::os {
namespace {

// What a Carpeta's handle value points to: the path it was opened by, which the system's
// calls take, and a handle on the folder that keeps it from being renamed or removed meanwhile.
struct CarpetaAbierta {
    HANDLE manejador;
    std::string ruta;
};

CarpetaAbierta& abierta(std::intptr_t valor) { return *reinterpret_cast<CarpetaAbierta*>(valor); }

void cerrar(std::intptr_t valor) {
    if (valor == -1) return;
    CarpetaAbierta* carpeta = reinterpret_cast<CarpetaAbierta*>(valor);
    ::CloseHandle(carpeta->manejador);
    delete carpeta;
}

std::optional<std::wstring> ruta_dentro(std::intptr_t carpeta, std::string_view nombre) {
    if (nombre.find('\0') != std::string_view::npos) return std::nullopt;
    return win32::ruta_sistema(windows::unir_ruta(abierta(carpeta).ruta, nombre));
}

}  // namespace

std::string ErrorSistema::texto() const {
    if (numero_ == 0) return "failed to write whole buffer";
    return texto_error_sistema(numero_);
}

bool es_ruta_absoluta(std::string_view ruta) { return windows::es_ruta_absoluta(ruta); }

bool es_carpeta(std::string_view ruta) {
    const std::optional<std::wstring> sistema = win32::ruta_sistema(ruta);
    if (ruta.empty() || !sistema) return false;
    const std::optional<std::uint32_t> atributos = win32::atributos_siguiendo(*sistema);
    return atributos && (*atributos & FILE_ATTRIBUTE_DIRECTORY);
}

ResultadoSistema<Carpeta> Carpeta::abrir(std::string_view ruta) {
    if (ruta.empty()) return ErrorSistema::de_numero(ERROR_PATH_NOT_FOUND);
    const std::optional<std::wstring> sistema = win32::ruta_sistema(ruta);
    if (!sistema) return ErrorSistema::de_numero(ERROR_INVALID_NAME);
    // Traversal is all it takes to reach the folder; without delete sharing it stays put.
    const HANDLE h = ::CreateFileW(sistema->c_str(), FILE_TRAVERSE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ErrorSistema::de_numero(static_cast<int>(::GetLastError()));
    BY_HANDLE_FILE_INFORMATION datos{};
    if (!::GetFileInformationByHandle(h, &datos) || !(datos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(h);
        return ErrorSistema::de_numero(ERROR_DIRECTORY);
    }
    return Carpeta(reinterpret_cast<std::intptr_t>(new CarpetaAbierta{h, std::string(ruta)}));
}

Carpeta& Carpeta::operator=(Carpeta&& otra) noexcept {
    if (this != &otra) {
        cerrar(manejador_);
        manejador_ = std::exchange(otra.manejador_, -1);
    }
    return *this;
}

Carpeta::~Carpeta() { cerrar(manejador_); }

namespace {

// Writers of one temporary file, in any thread or process of this session, hold this named
// mutex from opening it to the rename, so two writes of one name never meet in it. The name
// comes from the folder as the system resolves it and the temporary name in capitals, since
// names differing in case are one file. Where no mutex can be made the write goes on
// unserialised; one held by a writer that never lets go is waited for a bounded time.
class Turno {
public:
    Turno(HANDLE carpeta, std::string_view ruta_carpeta, std::string_view temporal) {
        std::wstring clave(32768, L'\0');
        const DWORD largo = ::GetFinalPathNameByHandleW(carpeta, clave.data(), DWORD(clave.size()), FILE_NAME_NORMALIZED);
        clave.resize(largo > 0 && largo < clave.size() ? largo : 0);
        if (clave.empty()) clave = win32::a_utf16(ruta_carpeta);
        clave += L'\\';
        clave += win32::a_utf16(temporal);
        std::wstring mayusculas(clave.size(), L'\0');
        if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, clave.data(), int(clave.size()), mayusculas.data(),
                            int(mayusculas.size()), nullptr, nullptr, 0) > 0) {
            clave = std::move(mayusculas);
        }
        std::uint64_t huella = 14695981039346656037ull;
        for (wchar_t c : clave) huella = (huella ^ std::uint16_t(c)) * 1099511628211ull;
        wchar_t nombre[64];
        ::swprintf(nombre, 64, L"Local\\kelvara-escritura-%016llx", static_cast<unsigned long long>(huella));
        mutex_ = ::CreateMutexW(nullptr, FALSE, nombre);
        if (mutex_ == nullptr) return;
        const DWORD espera =
            ::WaitForSingleObject(mutex_, static_cast<DWORD>(espera_turno::limite.count()));
        if (espera == WAIT_OBJECT_0 || espera == WAIT_ABANDONED) {
            tomado_ = true;
        } else {
            agotado_ = espera == WAIT_TIMEOUT;
            error_ = agotado_ ? ERROR_TIMEOUT : ::GetLastError();
        }
    }
    ~Turno() {
        if (tomado_) ::ReleaseMutex(mutex_);
        if (mutex_ != nullptr) ::CloseHandle(mutex_);
    }
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

    // The reason the turn never came, or 0.
    DWORD error() const { return error_; }
    // Another writer held the name past the limit.
    bool agotado() const { return agotado_; }

private:
    HANDLE mutex_ = nullptr;
    bool tomado_ = false;
    bool agotado_ = false;
    DWORD error_ = 0;
};

// The temporary file, emptied and open for writing. A leftover is reused only when it is a
// plain file on disk with no other name; anything else planted under the name (a link, a hard
// link to another file, a read-only file) is removed and a fresh file made, so the bytes go
// nowhere but into the folder. A folder under the name is never removed: the write fails.
HANDLE abrir_temporal(const std::wstring& ruta, DWORD& numero) {
    for (int intento = 0; intento < 2; ++intento) {
        const HANDLE h = ::CreateFileW(ruta.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       intento == 0 ? OPEN_ALWAYS : CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            numero = ::GetLastError();
            if (intento == 0 && numero == ERROR_ACCESS_DENIED && win32::borrar_como_archivo(ruta) == 0) continue;
            return INVALID_HANDLE_VALUE;
        }
        BY_HANDLE_FILE_INFORMATION datos{};
        const bool reusable = ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &datos) &&
                              !(datos.dwFileAttributes &
                                (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY)) &&
                              datos.nNumberOfLinks == 1;
        if (reusable) {
            LARGE_INTEGER cero{};
            if (::SetFilePointerEx(h, cero, nullptr, FILE_BEGIN) && ::SetEndOfFile(h)) return h;
            numero = ::GetLastError();
            ::CloseHandle(h);
            return INVALID_HANDLE_VALUE;
        }
        ::CloseHandle(h);
        numero = ERROR_INVALID_PARAMETER;  // something was planted again at once
        if (intento == 0) {
            const DWORD borrado = win32::borrar_como_archivo(ruta);
            if (borrado != 0 && borrado != ERROR_FILE_NOT_FOUND) {
                numero = borrado;
                return INVALID_HANDLE_VALUE;
            }
        }
    }
    return INVALID_HANDLE_VALUE;
}

std::optional<ErrorSistema> escribir_todo(HANDLE h, std::span<const std::uint8_t> contenido) {
    const std::uint8_t* datos = contenido.data();
    std::size_t resto = contenido.size();
    while (resto > 0) {
        const DWORD pedido = static_cast<DWORD>(std::min<std::size_t>(resto, 1u << 30));
        DWORD escritos = 0;
        if (!::WriteFile(h, datos, pedido, &escritos, nullptr)) {
            return ErrorSistema::de_numero(static_cast<int>(::GetLastError()));
        }
        if (escritos == 0) return ErrorSistema::escritura_sin_avance();
        datos += escritos;
        resto -= escritos;
    }
    // The bytes must be on the device before a rename can make them the backup.
    if (!::FlushFileBuffers(h)) return ErrorSistema::de_numero(static_cast<int>(::GetLastError()));
    return std::nullopt;
}

// A replaced file keeps what the user set on it: hidden, system, not indexed. A read-only
// target stays as the rename finds it, refused or replaced.
void conservar_atributos(const std::wstring& destino, const std::wstring& temporal) {
    constexpr DWORD conservados = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD anteriores = ::GetFileAttributesW(destino.c_str());
    if (anteriores == INVALID_FILE_ATTRIBUTES || (anteriores & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (anteriores & conservados) ::SetFileAttributesW(temporal.c_str(), anteriores & conservados);
}

}  // namespace

std::optional<Carpeta::FalloReemplazo> Carpeta::reemplazar_archivo(std::string_view temporal, std::string_view nombre,
                                                                   std::span<const std::uint8_t> contenido) const {
    const std::optional<std::wstring> t = ruta_dentro(manejador_, temporal), n = ruta_dentro(manejador_, nombre);
    if (!t) return FalloReemplazo{false, ErrorSistema::de_numero(ERROR_INVALID_NAME)};
    if (!n) return FalloReemplazo{true, ErrorSistema::de_numero(ERROR_INVALID_NAME)};
    const CarpetaAbierta& carpeta = abierta(manejador_);
    const Turno turno(carpeta.manejador, carpeta.ruta, temporal);
    if (turno.agotado()) return FalloReemplazo{false, ErrorSistema::turno_agotado()};
    if (turno.error() != 0) return FalloReemplazo{false, ErrorSistema::de_numero(static_cast<int>(turno.error()))};

    DWORD numero = 0;
    const HANDLE h = abrir_temporal(*t, numero);
    if (h == INVALID_HANDLE_VALUE) return FalloReemplazo{false, ErrorSistema::de_numero(static_cast<int>(numero))};
    std::optional<ErrorSistema> fallo_escritura = escribir_todo(h, contenido);
    ::CloseHandle(h);
    if (fallo_escritura) {
        // Part of a backup is of no use to the next write, and need not lie about.
        ::DeleteFileW(t->c_str());
        return FalloReemplazo{false, *fallo_escritura};
    }
    conservar_atributos(*n, *t);
    // Write-through: the rename itself is on the device when the call returns.
    if (!::MoveFileExW(t->c_str(), n->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error_renombre = ::GetLastError();
        ::DeleteFileW(t->c_str());
        return FalloReemplazo{true, ErrorSistema::de_numero(static_cast<int>(error_renombre))};
    }
    return std::nullopt;
}

std::optional<ErrorSistema> Carpeta::borrar_archivo(std::string_view nombre) const {
    const std::optional<std::wstring> ruta = ruta_dentro(manejador_, nombre);
    if (!ruta) return ErrorSistema::de_numero(ERROR_INVALID_NAME);
    if (const std::uint32_t numero = win32::borrar_como_archivo(*ruta)) {
        return ErrorSistema::de_numero(static_cast<int>(numero));
    }
    return std::nullopt;
}

TipoEntrada Carpeta::tipo_de(std::string_view nombre) const {
    const std::optional<std::wstring> ruta = ruta_dentro(manejador_, nombre);
    if (!ruta) return TipoEntrada::ninguna;
    const std::optional<std::uint32_t> atributos = win32::atributos_siguiendo(*ruta);
    if (!atributos) return TipoEntrada::ninguna;
    return (*atributos & FILE_ATTRIBUTE_DIRECTORY) ? TipoEntrada::carpeta : TipoEntrada::otra;
}

ResultadoSistema<std::vector<std::string>> Carpeta::archivos_regulares() const {
    const std::optional<std::wstring> ruta = win32::ruta_sistema(abierta(manejador_).ruta);
    if (!ruta) return ErrorSistema::de_numero(ERROR_INVALID_NAME);
    std::vector<std::string> nombres;
    const std::uint32_t numero = win32::recorrer_carpeta(*ruta, [&](const win32::Entrada& entrada) {
        if (windows::es_archivo_listado(entrada.atributos, entrada.etiqueta)) nombres.push_back(win32::a_utf8(entrada.nombre));
    });
    if (numero != 0) return ErrorSistema::de_numero(static_cast<int>(numero));
    return nombres;
}

}  // namespace kelvara::os
