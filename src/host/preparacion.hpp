#pragma once
#include <string_view>

#include "base/resultado.hpp"
#include "framework/app.hpp"

namespace kelvara {

// The main window's label; the built-in commands are granted to it alone.
inline constexpr std::string_view etiqueta_ventana_principal = "main";

// Opens the main window in the mode start-up chose (the application's data folder). Main
// thread, once.
Resultado<void> preparar_aplicacion(framework::App& app);

}  // namespace kelvara
