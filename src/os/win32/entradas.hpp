#pragma once
// The file operations the folder commands and the hand-over share: reading attributes,
// walking a folder and deleting a file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kelvara::os::win32 {

// The attributes of what the path names with links followed to their end; nothing when it
// cannot be reached.
std::optional<std::uint32_t> atributos_siguiendo(const std::wstring& ruta);

// Removes a file or a link itself, also a read-only one; a folder, or a link that leads to
// one, is refused with access denied. 0, or the system's error code.
std::uint32_t borrar_como_archivo(const std::wstring& ruta);

struct Entrada {
    std::wstring nombre;
    std::uint32_t atributos;
    std::uint32_t etiqueta;          // the reparse tag, when the attributes mark a reparse point
    std::uint64_t ultima_escritura;  // 100 ns steps since 1601, as the system counts
};

// Hands `cada` every entry of the folder but "." and "..", in enumeration order, with what the
// enumeration reports and nothing asked per entry. 0, or the error that kept the listing from
// starting; an error part-way ends it silently.
std::uint32_t recorrer_carpeta(const std::wstring& carpeta, const std::function<void(const Entrada&)>& cada);

}  // namespace kelvara::os::win32
