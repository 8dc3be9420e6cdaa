#include "os/modo.hpp"

#include "os/archivos.hpp"
#include "os/posix/medio_extraible.hpp"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kelvara::os {
namespace fs = std::filesystem;

ConsultasDelSistema::ConsultasDelSistema(std::optional<std::string> ejecutable, PruebaExtraible extraible)
    : ejecutable_(std::move(ejecutable)), extraible_(std::move(extraible)) {}

std::optional<std::string> ConsultasDelSistema::ruta_ejecutable() const {
    if (ejecutable_) return ejecutable_;
    std::error_code ec;
    fs::path ruta = fs::read_symlink("/proc/self/exe", ec);
    if (ec || ruta.empty()) return std::nullopt;
    return ruta.string();
}

std::optional<std::string> ConsultasDelSistema::carpeta_padre(const std::string& ruta) const {
    const auto barra = ruta.rfind('/');
    if (barra == std::string::npos) return std::nullopt;
    return barra == 0 ? std::string("/") : ruta.substr(0, barra);
}

std::string ConsultasDelSistema::unir(const std::string& carpeta, std::string_view nombre) const {
    std::string ruta = carpeta;
    if (ruta.empty() || ruta.back() != '/') ruta.push_back('/');
    return ruta.append(nombre);
}

bool ConsultasDelSistema::es_carpeta(const std::string& ruta) const { return os::es_carpeta(ruta); }

bool ConsultasDelSistema::en_medio_extraible(const std::string& carpeta) const {
    return extraible_ ? extraible_(carpeta) : carpeta_en_medio_extraible(carpeta, "/sys");
}

bool ConsultasDelSistema::crear_carpetas(const std::string& ruta) const {
    std::error_code ec;
    fs::create_directories(ruta, ec);
    return !ec && es_carpeta(ruta);
}

namespace {

std::string primera_linea(const fs::path& archivo) {
    std::ifstream entrada(archivo);
    std::string linea;
    std::getline(entrada, linea);
    return linea;
}

}  // namespace

bool dispositivo_extraible(unsigned mayor, unsigned menor, const std::string& raiz_sysfs) {
    std::error_code ec;
    const fs::path enlace =
        fs::path(raiz_sysfs) / "dev" / "block" / (std::to_string(mayor) + ":" + std::to_string(menor));
    fs::path dispositivo = fs::canonical(enlace, ec);
    if (ec) return false;
    if (fs::exists(dispositivo / "partition", ec)) dispositivo = dispositivo.parent_path();
    // Optical drives call themselves removable (SCSI type 5) but count as fixed here; a memory
    // card in a built-in reader does not, though it is the same kind of medium as a stick.
    const std::string tipo = primera_linea(dispositivo / "device" / "type");
    if (tipo == "5") return false;
    if (tipo == "SD") return true;
    return primera_linea(dispositivo / "removable") == "1";
}

bool carpeta_en_medio_extraible(const std::string& carpeta, const std::string& raiz_sysfs) {
    struct stat datos {};
    if (::stat(carpeta.c_str(), &datos) != 0) return false;
    return dispositivo_extraible(major(datos.st_dev), minor(datos.st_dev), raiz_sysfs);
}

}  // namespace kelvara::os
