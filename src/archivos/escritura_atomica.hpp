#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "base/resultado.hpp"

namespace kelvara {

// Writes the whole content so that `destino` holds its old bytes or all the new ones: a
// temporary file beside it is written and flushed, then renamed over it. Blocks until the
// bytes are on the device. A failed write leaves the temporary file for the next write to
// reuse; a failed rename removes it.
Resultado<void> escribir_atomico(const std::string& destino, std::span<const std::uint8_t> contenido);

}  // namespace kelvara
