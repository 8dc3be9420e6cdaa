#pragma once
// Removable media, as Linux's sysfs tree tells it.
#include <string>

namespace kelvara::os {

// Whether the block device with that number is removable media, read from a sysfs tree
// ("/sys" on a running system); a partition is judged by the disk that holds it.
bool dispositivo_extraible(unsigned mayor, unsigned menor, const std::string& raiz_sysfs);

// Whether the folder's file system lies on removable media, by the sysfs tree given.
bool carpeta_en_medio_extraible(const std::string& carpeta, const std::string& raiz_sysfs);

}  // namespace kelvara::os
