#include "os/modo.hpp"

#include "os/archivos.hpp"
#include "os/posix/medio_extraible.hpp"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// A mount table field with its octal escapes (\040 for a blank) undone.
std::string sin_escapes(std::string_view campo) {
    std::string texto;
    for (std::size_t i = 0; i < campo.size(); ++i) {
        const auto octal = [&](std::size_t k) { return k < campo.size() && campo[k] >= '0' && campo[k] <= '7'; };
        if (campo[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            texto.push_back(static_cast<char>((campo[i + 1] - '0') * 64 + (campo[i + 2] - '0') * 8 + (campo[i + 3] - '0')));
            i += 3;
        } else {
            texto.push_back(campo[i]);
        }
    }
    return texto;
}

struct NumeroDispositivo {
    unsigned mayor, menor;
};

std::optional<NumeroDispositivo> leer_numero(const std::string& texto) {
    unsigned mayor = 0, menor = 0;
    char sobra = 0;
    if (std::sscanf(texto.c_str(), "%u:%u%c", &mayor, &menor, &sobra) != 2) return std::nullopt;
    return NumeroDispositivo{mayor, menor};
}

// The block device behind a FUSE mount of device `numero`, when the mount table names one as
// its source: its kernel name ("sdb1" for /dev/sdb1 or a link to it) gives its number in sysfs.
std::optional<NumeroDispositivo> dispositivo_bajo_fuse(NumeroDispositivo numero, const std::string& raiz_sysfs,
                                                       const std::string& tabla_montajes) {
    std::ifstream tabla(tabla_montajes);
    const std::string buscado = std::to_string(numero.mayor) + ":" + std::to_string(numero.menor);
    for (std::string linea; std::getline(tabla, linea);) {
        std::istringstream campos(linea);
        std::string id, padre, dispositivo, campo;
        if (!(campos >> id >> padre >> dispositivo) || dispositivo != buscado) continue;
        while (campos >> campo && campo != "-") {
        }
        std::string tipo, origen;
        if (!(campos >> tipo >> origen)) return std::nullopt;
        if (tipo != "fuseblk" && tipo.rfind("fuse.", 0) != 0) return std::nullopt;
        origen = sin_escapes(origen);
        if (origen.rfind("/dev/", 0) != 0) return std::nullopt;
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(origen, ec);
        const std::string nombre = (ec ? fs::path(origen) : real).filename().string();
        if (nombre.empty()) return std::nullopt;
        return leer_numero(primera_linea(fs::path(raiz_sysfs) / "class" / "block" / nombre / "dev"));
    }
    return std::nullopt;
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

bool carpeta_en_medio_extraible(const std::string& carpeta, const std::string& raiz_sysfs,
                                const std::string& tabla_montajes) {
    struct stat datos {};
    if (::stat(carpeta.c_str(), &datos) != 0) return false;
    NumeroDispositivo numero{major(datos.st_dev), minor(datos.st_dev)};
    if (auto detras = dispositivo_bajo_fuse(numero, raiz_sysfs, tabla_montajes)) numero = *detras;
    return dispositivo_extraible(numero.mayor, numero.menor, raiz_sysfs);
}

}  // namespace kelvara::os
