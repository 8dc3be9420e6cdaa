#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "base/resultado.hpp"

namespace kelvara {

// Writes the whole content so that `destino` holds its old bytes or all the new ones: a
// temporary file beside it is written and flushed, then renamed over it. Blocks until the
// bytes are on the device, or for a bounded time while another writer holds the name. A
// failed write removes its temporary file where it can, so a full stick keeps no dead bytes;
// whatever a killed write left is cleared by the next write of the name. A replaced file
// keeps its permission bits.
Resultado<void> escribir_atomico(const std::string& destino, std::span<const std::uint8_t> contenido);

}  // namespace kelvara
