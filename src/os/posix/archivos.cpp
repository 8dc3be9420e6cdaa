#include "os/archivos.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

#include "core/espera_turno.hpp"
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

using Reloj = std::chrono::steady_clock;

// A -errno value for "the wait for the turn ran out".
constexpr int turno_agotado = INT_MIN;

bool mismo_archivo(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `nombre` in the folder still names the file open as `fd`.
bool sigue_ahi(int carpeta, const char* nombre, int fd) {
    struct stat abierto {}, nombrado {};
    return ::fstat(fd, &abierto) == 0 && ::fstatat(carpeta, nombre, &nombrado, AT_SYMLINK_NOFOLLOW) == 0 &&
           mismo_archivo(abierto, nombrado);
}

enum class Turno { tomado, agotado, sin_bloqueos };

// The file's lock, tried again with growing pauses until `hasta`. A file system that keeps no
// locks says so at the first try.
Turno tomar_turno(int fd, Reloj::time_point hasta) {
    for (int intento = 0;; ++intento) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Turno::tomado;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return Turno::sin_bloqueos;
        const Reloj::time_point ahora = Reloj::now();
        if (ahora >= hasta) return Turno::agotado;
        std::this_thread::sleep_for(std::min<Reloj::duration>(espera_turno::pausa(intento), hasta - ahora));
    }
}

// Removes what holds the temporary name: 0 when it is gone, else -errno or turno_agotado.
// A file that can be opened is removed only with its lock held and while the name still holds
// it, so a write in progress, which holds that lock, is never cut off; a folder only when it
// has no entries. What cannot be opened (a link, a socket, a file this user may not open)
// carries no write of this user and is removed as it is.
int quitar_ocupante(int carpeta, const char* nombre, Reloj::time_point hasta) {
    // Opened for writing where it can be: NFS grants its exclusive lock to such openings only.
    int fd = abrir_en(carpeta, nombre, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0 && (errno == EACCES || errno == EISDIR || errno == ENXIO || errno == EROFS || errno == ETXTBSY)) {
        fd = abrir_en(carpeta, nombre, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    }
    struct stat datos {};
    if (fd < 0) {
        if (errno == ENOENT) return 0;
        if (::fstatat(carpeta, nombre, &datos, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : -errno;
    } else if (::fstat(fd, &datos) == 0 && !S_ISDIR(datos.st_mode)) {
        const Turno turno = tomar_turno(fd, hasta);
        int quitado = 0;
        if (turno == Turno::agotado) {
            quitado = turno_agotado;
        } else if (sigue_ahi(carpeta, nombre, fd) && ::unlinkat(carpeta, nombre, 0) != 0 && errno != ENOENT) {
            quitado = -errno;  // else gone already, or replaced by a writer that had the turn
        }
        ::close(fd);  // the lock goes only once the name no longer holds the file
        return quitado;
    } else {
        ::close(fd);
    }
    // A folder is removed only as a folder: the call cannot take a file that took its place.
    if (::unlinkat(carpeta, nombre, S_ISDIR(datos.st_mode) ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT) {
        return -errno;
    }
    return 0;
}

struct Temporal {
    int fd;
    std::string nombre;
};

// A name of this write's own, for a file system where writers cannot take turns: no other
// live thread has this thread's number, and creation refuses a name that is taken.
std::string nombre_propio(const std::string& temporal) {
    const auto instante = Reloj::now().time_since_epoch().count();
    return temporal + "-" + std::to_string(::gettid()) + "-" + std::to_string(instante);
}

// The temporary file, created afresh and open for writing with its lock held: every writer
// of the name takes its turn at this one file. Where the file system keeps no locks the
// write uses a file of its own instead, under a name no other write uses.
ResultadoSistema<Temporal> abrir_temporal(int carpeta, const std::string& temporal, Reloj::time_point hasta) {
    constexpr int banderas = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    for (int vuelta = 0; Reloj::now() < hasta || vuelta == 0; ++vuelta) {
        const int fd = abrir_en(carpeta, temporal.c_str(), banderas, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return ErrorSistema::de_numero(errno);
            const int quitado = quitar_ocupante(carpeta, temporal.c_str(), hasta);
            if (quitado == turno_agotado) return ErrorSistema::turno_agotado();
            if (quitado < 0) return ErrorSistema::de_numero(-quitado);
            continue;
        }
        // Another writer may have opened the new file before this one took its lock.
        const Turno turno = tomar_turno(fd, hasta);
        if (turno == Turno::tomado) {
            if (sigue_ahi(carpeta, temporal.c_str(), fd)) return Temporal{fd, temporal};
            ::close(fd);
            continue;
        }
        ::close(fd);
        if (turno == Turno::agotado) return ErrorSistema::turno_agotado();
        ::unlinkat(carpeta, temporal.c_str(), 0);
        std::string propio = nombre_propio(temporal);
        int fd_propio = abrir_en(carpeta, propio.c_str(), banderas, 0666);
        while (fd_propio < 0 && errno == EEXIST && Reloj::now() < hasta) {
            propio = nombre_propio(temporal);
            fd_propio = abrir_en(carpeta, propio.c_str(), banderas, 0666);
        }
        if (fd_propio < 0) return ErrorSistema::de_numero(errno);
        return Temporal{fd_propio, propio};
    }
    return ErrorSistema::turno_agotado();
}

std::optional<ErrorSistema> escribir_todo(int fd, std::span<const std::uint8_t> contenido) {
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

// The permission bits of the file being replaced go to the new one before any byte is in it,
// so a backup closed to other users never lies open to them. A new name keeps what the umask
// gave at creation. A file system without permissions refuses the change; that is no failure.
void tomar_permisos(int carpeta, const char* nombre, int fd) {
    struct stat destino {};
    if (::fstatat(carpeta, nombre, &destino, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(destino.st_mode)) {
        ::fchmod(fd, destino.st_mode & 0777);
    }
}

// Removes this write's temporary file, unless its name already holds another one.
void quitar_temporal(int carpeta, const Temporal& t) {
    if (sigue_ahi(carpeta, t.nombre.c_str(), t.fd)) ::unlinkat(carpeta, t.nombre.c_str(), 0);
}

}  // namespace

std::optional<Carpeta::FalloReemplazo> Carpeta::reemplazar_archivo(std::string_view temporal, std::string_view nombre,
                                                                   std::span<const std::uint8_t> contenido) const {
    const std::optional<std::string> t = texto_c(temporal), n = texto_c(nombre);
    if (!t) return FalloReemplazo{false, ErrorSistema::de_numero(EINVAL)};
    if (!n) return FalloReemplazo{true, ErrorSistema::de_numero(EINVAL)};
    const int carpeta = static_cast<int>(manejador_);
    const Reloj::time_point hasta = Reloj::now() + espera_turno::limite;

    ResultadoSistema<Temporal> abierto = abrir_temporal(carpeta, *t, hasta);
    if (!abierto) return FalloReemplazo{false, abierto.error()};
    const Temporal archivo = *abierto;
    tomar_permisos(carpeta, n->c_str(), archivo.fd);

    std::optional<FalloReemplazo> fallo;
    if (std::optional<ErrorSistema> e = escribir_todo(archivo.fd, contenido)) {
        fallo = FalloReemplazo{false, *e};
        quitar_temporal(carpeta, archivo);
    } else if (!sigue_ahi(carpeta, archivo.nombre.c_str(), archivo.fd)) {
        // Removed under the write by someone who could not see it was in use (another user):
        // renaming now could move that one's file into place.
        fallo = FalloReemplazo{false, ErrorSistema::de_numero(ENOENT)};
    } else if (::renameat(carpeta, archivo.nombre.c_str(), carpeta, n->c_str()) != 0) {
        fallo = FalloReemplazo{true, ErrorSistema::de_numero(errno)};
        quitar_temporal(carpeta, archivo);
    } else {
        // Without this the rename itself may not survive a power cut or a pulled stick.
        const int propia = abrir_en(carpeta, ".", O_RDONLY | O_DIRECTORY);
        if (propia >= 0) {
            while (::fsync(propia) != 0 && errno == EINTR) {
            }
            ::close(propia);
        } else {
            // A folder that cannot be opened for its own flush: flush its whole file system.
            ::syncfs(archivo.fd);
        }
    }
    ::close(archivo.fd);  // releases the turn, after the rename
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
