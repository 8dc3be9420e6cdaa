#pragma once
#include "base/resultado.hpp"
#include "framework/app.hpp"

namespace kelvara {

// Opens the main window in the mode start-up chose (the application's data folder). Main
// thread, once.
Resultado<void> preparar_aplicacion(framework::App& app);

}  // namespace kelvara
