#pragma once
// The window icon read out of a given module's icon resource 32512.
#include <cstdint>
#include <optional>

#include "os/icono.hpp"

namespace kelvara::os::win32 {

inline constexpr unsigned id_grupo_icono = 32512;

// What cargar_icono_programa does for the program's own module, for any module handle
// (an HMODULE); nothing when the module is null or lacks the resource.
std::optional<IconoPrograma> cargar_icono_de_modulo(void* modulo, std::uint32_t ancho, std::uint32_t alto);

}  // namespace kelvara::os::win32
