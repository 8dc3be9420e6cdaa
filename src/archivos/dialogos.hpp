#pragma once
// The folder and save dialogs. No dialog is shown: once the arguments pass, the answer is null.
#include <optional>
#include <string>

#include "base/resultado.hpp"
#include "framework/invoke.hpp"

namespace kelvara {

Resultado<void> elegir_carpeta(const std::optional<std::string>& titulo);

// Tests the raw body and the header `nombre`; the bytes are discarded.
Resultado<void> guardar_como(const framework::InvokeBody& cuerpo, const framework::Headers& encabezados);

}  // namespace kelvara
