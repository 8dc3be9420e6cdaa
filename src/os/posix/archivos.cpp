#include "os/archivos.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "os/error_sistema.hpp"
#include "os/posix/entradas.hpp"

namespace kelvara::os {
namespace {

int abrir_en(int base, const char* nombre, int banderas, mode_t modo = 0) {
    int fd;
    do {
        fd = ::openat(base, nombre, banderas | O_CLOEXEC, modo);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A path text as the system takes it; a NUL inside would silently cut it short.
std::optional<std::string> texto_c(std::string_view texto) {
    if (texto.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(texto);
}

// A folder's descriptor, or -errno. Links are followed, as a lookup of the whole path would.
int abrir_carpeta(std::string_view ruta, int banderas) {
    if (ruta.empty()) return -ENOENT;
    const std::optional<std::string> completa = texto_c(ruta);
    if (!completa) return -EINVAL;
    banderas |= O_DIRECTORY;
    if (ruta.size() < PATH_MAX) {
        const int fd = abrir_en(AT_FDCWD, completa->c_str(), banderas);
        return fd < 0 ? -errno : fd;
    }

    // Too long for one call: walk it one component at a time, each relative to the last.
    std::vector<std::string> partes;
    for (std::size_t inicio = 0; inicio < ruta.size();) {
        std::size_t fin = std::min(ruta.find('/', inicio), ruta.size());
        if (fin > inicio) partes.emplace_back(ruta.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    if (partes.empty()) partes.emplace_back(".");
    int actual = AT_FDCWD;
    if (ruta.front() == '/') {
        actual = abrir_en(AT_FDCWD, "/", O_PATH | O_DIRECTORY);
        if (actual < 0) return -errno;
    }
    for (std::size_t i = 0; i < partes.size(); ++i) {
        const int siguiente =
            abrir_en(actual, partes[i].c_str(), i + 1 == partes.size() ? banderas : O_PATH | O_DIRECTORY);
        const int numero = errno;
        if (actual != AT_FDCWD) ::close(actual);
        if (siguiente < 0) return -numero;
        actual = siguiente;
    }
    return actual;
}

}  // namespace

std::string ErrorSistema::texto() const {
    if (numero_ == 0) return "failed to write whole buffer";
    return texto_error_sistema(numero_);
}

bool es_ruta_absoluta(std::string_view ruta) { return !ruta.empty() && ruta.front() == '/'; }

bool es_carpeta(std::string_view ruta) {
    const int fd = abrir_carpeta(ruta, O_PATH);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

ResultadoSistema<Carpeta> Carpeta::abrir(std::string_view ruta) {
    const int fd = abrir_carpeta(ruta, O_PATH);
    if (fd < 0) return ErrorSistema::de_numero(-fd);
    return Carpeta(fd);
}

Carpeta& Carpeta::operator=(Carpeta&& otra) noexcept {
    if (this != &otra) {
        if (manejador_ >= 0) ::close(static_cast<int>(manejador_));
        manejador_ = std::exchange(otra.manejador_, -1);
    }
    return *this;
}

Carpeta::~Carpeta() {
    if (manejador_ >= 0) ::close(static_cast<int>(manejador_));
}

namespace {

// Every writer in the folder holds this lock from opening its temporary file to the rename,
// so writers of one name, in any thread or process, never meet in one temporary file, and
// only a holder ever removes or renames a name. Where the folder cannot be opened for
// reading or locked (a write-only folder, a file system without locks), the write goes on
// unserialised. The descriptor also serves the flush of the folder.
int bloquear_carpeta(int carpeta) {
    const int fd = abrir_en(carpeta, ".", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) break;
    }
    return fd;
}

bool aceptable(const struct stat& datos) {
    return S_ISREG(datos.st_mode) && datos.st_nlink == 1 && datos.st_uid == ::geteuid();
}

// The temporary file opened for writing. A leftover is reused only when it is a plain file of
// this user's with no other name; anything else planted under the name (a link, a pipe, a
// device, a hard link to another file) is removed and a fresh file made, so the bytes go
// nowhere but into the folder.
int abrir_temporal(int carpeta, const char* nombre) {
    constexpr int banderas = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK;
    int fd = abrir_en(carpeta, nombre, banderas, 0666);
    struct stat datos {};
    const bool reusable = fd >= 0 && ::fstat(fd, &datos) == 0 && aceptable(datos);
    if (!reusable) {
        if (fd < 0 && errno != ELOOP && errno != ENXIO) return -errno;
        if (fd >= 0) ::close(fd);
        if (::unlinkat(carpeta, nombre, 0) != 0 && errno != ENOENT) return -errno;
        fd = abrir_en(carpeta, nombre, banderas | O_EXCL, 0666);
        if (fd < 0) return -errno;
        if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
            ::close(fd);
            return -EINVAL;
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<ErrorSistema> escribir_todo(int fd, std::span<const std::uint8_t> contenido) {
    while (::ftruncate(fd, 0) != 0) {
        if (errno != EINTR) return ErrorSistema::de_numero(errno);
    }
    const std::uint8_t* datos = contenido.data();
    std::size_t resto = contenido.size();
    while (resto > 0) {
        const ssize_t escritos = ::write(fd, datos, std::min<std::size_t>(resto, SSIZE_MAX));
        if (escritos < 0) {
            if (errno == EINTR) continue;
            return ErrorSistema::de_numero(errno);
        }
        if (escritos == 0) return ErrorSistema::escritura_sin_avance();
        datos += escritos;
        resto -= static_cast<std::size_t>(escritos);
    }
    // The bytes must be on the device before a rename can make them the backup.
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return ErrorSistema::de_numero(errno);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Carpeta::FalloReemplazo> Carpeta::reemplazar_archivo(std::string_view temporal, std::string_view nombre,
                                                                   std::span<const std::uint8_t> contenido) const {
    const std::optional<std::string> t = texto_c(temporal), n = texto_c(nombre);
    if (!t) return FalloReemplazo{false, ErrorSistema::de_numero(EINVAL)};
    if (!n) return FalloReemplazo{true, ErrorSistema::de_numero(EINVAL)};
    const int carpeta = static_cast<int>(manejador_);
    const int bloqueo = bloquear_carpeta(carpeta);

    std::optional<FalloReemplazo> fallo;
    const int fd = abrir_temporal(carpeta, t->c_str());
    if (fd < 0) {
        fallo = FalloReemplazo{false, ErrorSistema::de_numero(-fd)};
    } else {
        if (std::optional<ErrorSistema> e = escribir_todo(fd, contenido)) {
            fallo = FalloReemplazo{false, *e};
        } else if (::renameat(carpeta, t->c_str(), carpeta, n->c_str()) != 0) {
            fallo = FalloReemplazo{true, ErrorSistema::de_numero(errno)};
            ::unlinkat(carpeta, t->c_str(), 0);
        } else if (bloqueo >= 0) {
            // Without this the rename itself may not survive a power cut or a pulled stick.
            while (::fsync(bloqueo) != 0 && errno == EINTR) {
            }
        } else {
            // A folder that cannot be opened for its own flush: flush its whole file system.
            ::syncfs(fd);
        }
        ::close(fd);
    }
    if (bloqueo >= 0) ::close(bloqueo);
    return fallo;
}

std::optional<ErrorSistema> Carpeta::borrar_archivo(std::string_view nombre) const {
    const std::optional<std::string> n = texto_c(nombre);
    if (!n) return ErrorSistema::de_numero(EINVAL);
    const int fd = static_cast<int>(manejador_);
    struct stat datos {};
    if (::fstatat(fd, n->c_str(), &datos, 0) == 0 && S_ISDIR(datos.st_mode)) {
        return ErrorSistema::de_numero(EACCES);
    }
    if (::unlinkat(fd, n->c_str(), 0) != 0) return ErrorSistema::de_numero(errno == EISDIR ? EACCES : errno);
    return std::nullopt;
}

TipoEntrada Carpeta::tipo_de(std::string_view nombre) const {
    const std::optional<std::string> n = texto_c(nombre);
    struct stat datos {};
    if (!n || ::fstatat(static_cast<int>(manejador_), n->c_str(), &datos, 0) != 0) return TipoEntrada::ninguna;
    return S_ISDIR(datos.st_mode) ? TipoEntrada::carpeta : TipoEntrada::otra;
}

ResultadoSistema<std::vector<std::string>> Carpeta::archivos_regulares() const {
    // The handle only reaches the folder; reading its entries takes an opening of its own.
    const int propio = abrir_en(static_cast<int>(manejador_), ".", O_RDONLY | O_DIRECTORY);
    if (propio < 0) return ErrorSistema::de_numero(errno);
    DIR* lista = ::fdopendir(propio);
    if (lista == nullptr) {
        const int numero = errno;
        ::close(propio);
        return ErrorSistema::de_numero(numero);
    }

    std::vector<std::string> nombres;
    while (true) {
        errno = 0;
        const dirent* entrada = ::readdir(lista);
        if (entrada == nullptr) break;  // the end, or an error that ends the listing
        const std::string_view nombre = entrada->d_name;
        if (nombre == "." || nombre == "..") continue;
        const bool regular = posix::es_archivo_regular(entrada->d_type, [&]() -> std::optional<mode_t> {
            struct stat datos {};
            if (::fstatat(propio, entrada->d_name, &datos, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
            return datos.st_mode;
        });
        if (regular) nombres.emplace_back(nombre);
    }
    ::closedir(lista);
    return nombres;
}

namespace posix {

bool es_archivo_regular(unsigned char tipo_entrada, const std::function<std::optional<mode_t>()>& modo_sin_seguir) {
    if (tipo_entrada != DT_UNKNOWN) return tipo_entrada == DT_REG;
    const std::optional<mode_t> modo = modo_sin_seguir();
    return modo && S_ISREG(*modo);
}

}  // namespace posix
}  // namespace kelvara::os
