/*
 * Builds the private folder and clears out stale entries with POSIX calls. Creation makes the path
 * level by level, then opens the result and checks owner and mode before accepting it. Its
 * failures come back as system text, while the clean-up reports nothing.
 */
#include "os/entrega.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "os/error_sistema.hpp"

namespace kelvara::os {

std::optional<std::string> variable_entorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    if (!valor) return std::nullopt;
    return std::string(valor);
}

std::string carpeta_temporal() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An unset, empty or relative value falls back to /tmp.
    return tmpdir && *tmpdir == '/' ? std::string(tmpdir) : std::string("/tmp");
}

Resultado<void> crear_carpeta_privada(const std::string& ruta) {
    // For /tmp/a/b the passes make /tmp, /tmp/a and, once no slash is left, the whole path, the
    // one asked for as 0700. EEXIST lets levels already there pass.
    for (std::size_t fin = ruta.find('/', 1);; fin = ruta.find('/', fin + 1)) {
        const std::string parte = ruta.substr(0, fin);
        const mode_t modo = fin == std::string::npos ? 0700 : 0777;
        if (!parte.empty() && ::mkdir(parte.c_str(), modo) != 0 && errno != EEXIST) {
            return error(texto_error_sistema(errno));
        }
        if (fin == std::string::npos) break;
    }
    // The temporary folder is shared by every user: what stands under the name must be
    // this user's own folder, or the documents would go to someone else.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A plain file or a link under the name gives ENOTDIR, reported as a name already taken.
    if (fd < 0) return error(texto_error_sistema(errno == ENOTDIR ? EEXIST : errno));
    struct stat datos {};
    // Keeps errno across the close, which may change it.
    int numero = 0;
    if (::fstat(fd, &datos) != 0) {
        numero = errno;
    } else if (datos.st_uid != ::geteuid()) {
        numero = EACCES;
    } else if ((datos.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        numero = errno;
    }
    ::close(fd);
    if (numero != 0) return error(texto_error_sistema(numero));
    return {};
}

void borrar_entradas_vencidas(const std::string& carpeta,
                              const std::function<bool(std::chrono::system_clock::time_point)>& vencida) {
    DIR* dir = ::opendir(carpeta.c_str());
    if (!dir) return;
    const int fd = ::dirfd(dir);
    while (true) {
        errno = 0;
        const dirent* entrada = ::readdir(dir);
        if (!entrada) break;
        const std::string_view nombre = entrada->d_name;
        if (nombre == "." || nombre == "..") continue;
        struct stat datos {};
        // A link is dated by itself, not by its target; an entry gone since the listing is
        // skipped.
        if (::fstatat(fd, entrada->d_name, &datos, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const auto escrito = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(datos.st_mtim.tv_sec) + std::chrono::nanoseconds(datos.st_mtim.tv_nsec)));
        // Without AT_REMOVEDIR a folder is refused, so only files and links go.
        if (vencida(escrito)) ::unlinkat(fd, entrada->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace kelvara::os
