#pragma once
// What the start-up mode choice asks of this system.
#include <optional>
#include <string>

#include "core/modo.hpp"

namespace kelvara::os {

// This system's answers. The executable's path, the sysfs tree and the mount table can be
// given, for tests.
class ConsultasDelSistema final : public ConsultasDeModo {
public:
    explicit ConsultasDelSistema(std::optional<std::string> ejecutable = std::nullopt,
                                 std::string raiz_sysfs = "/sys",
                                 std::string tabla_montajes = "/proc/self/mountinfo");
    std::optional<std::string> ruta_ejecutable() const override;
    std::optional<std::string> carpeta_padre(const std::string& ruta) const override;
    std::string unir(const std::string& carpeta, std::string_view nombre) const override;
    bool es_carpeta(const std::string& ruta) const override;
    bool en_medio_extraible(const std::string& carpeta) const override;
    bool crear_carpetas(const std::string& ruta) const override;

private:
    std::optional<std::string> ejecutable_;
    std::string raiz_sysfs_;
    std::string tabla_montajes_;
};

// Whether the block device with that number is removable media, read from a sysfs tree
// ("/sys" on a running system); a partition is judged by the disk that holds it.
bool dispositivo_extraible(unsigned mayor, unsigned menor, const std::string& raiz_sysfs);

// Whether the folder's file system lies on removable media, by the sysfs tree given. A file
// system served through FUSE from a block device (exFAT or NTFS on a stick, "fuseblk") has no
// device number of its own: it is judged by the device named as its source in the mount table
// (mountinfo format; "/proc/self/mountinfo" on a running system).
bool carpeta_en_medio_extraible(const std::string& carpeta, const std::string& raiz_sysfs,
                                const std::string& tabla_montajes = "/proc/self/mountinfo");

}  // namespace kelvara::os
