#pragma once
// How a Windows folder listing judges one entry, from what the enumeration reports alone.
#include <cstdint>

namespace kelvara::windows {

inline constexpr std::uint32_t atributo_carpeta = 0x10;
inline constexpr std::uint32_t atributo_reanalisis = 0x400;
// Bit 29 of a reparse tag: the point stands for another name (a symbolic link, a junction).
inline constexpr std::uint32_t etiqueta_sustituto_de_nombre = 0x20000000;

// A file the listing keeps: no folder, and no reparse point whose tag is a name surrogate.
// Hidden, system and read-only files, and reparse points of other kinds, are kept.
bool es_archivo_listado(std::uint32_t atributos, std::uint32_t etiqueta);

}  // namespace kelvara::windows
