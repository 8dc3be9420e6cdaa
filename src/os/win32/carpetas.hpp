#pragma once
// Creating a folder with its missing parents, by the Windows path rules.
#include <cstdint>
#include <string>

namespace kelvara::os::win32 {

// Creates each missing folder of the path, from its drive or share down. 0 when the last one
// exists afterwards or was there already, else the first failure's error code.
std::uint32_t crear_carpetas(const std::string& ruta);

}  // namespace kelvara::os::win32
