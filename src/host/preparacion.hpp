#pragma once
#include "base/resultado.hpp"
#include "framework/app.hpp"

namespace kelvara {

// Chooses normal or portable mode and opens the main window. Main thread, once.
Resultado<void> preparar_aplicacion(framework::App& app);

}  // namespace kelvara
