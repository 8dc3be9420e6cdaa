#pragma once
#include "base/resultado.hpp"
#include "framework/invoke.hpp"

namespace kelvara {

// The backup write: raw body, then headers `carpeta` and `nombre`, checked in that order;
// the first failing step answers. Blocks on the disk; run it off the window thread.
Resultado<void> carpeta_escribir(const framework::InvokeBody& cuerpo, const framework::Headers& encabezados);

}  // namespace kelvara
