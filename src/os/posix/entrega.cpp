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
    return tmpdir && *tmpdir == '/' ? std::string(tmpdir) : std::string("/tmp");
}

Resultado<void> crear_carpeta_con_padres(const std::string& ruta) {
    for (std::size_t fin = ruta.find('/', 1);; fin = ruta.find('/', fin + 1)) {
        const std::string parte = ruta.substr(0, fin);
        if (!parte.empty() && ::mkdir(parte.c_str(), 0777) != 0 && errno != EEXIST) {
            return error(texto_error_sistema(errno));
        }
        if (fin == std::string::npos) break;
    }
    struct stat datos {};
    if (::stat(ruta.c_str(), &datos) != 0) return error(texto_error_sistema(errno));
    if (!S_ISDIR(datos.st_mode)) return error(texto_error_sistema(EEXIST));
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
