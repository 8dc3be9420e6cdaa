#pragma once
// Print windows: every window the main page asks for, numbered for the whole run.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app.hpp"
#include "framework/window.hpp"

namespace kelvara {

inline constexpr std::string_view titulo_ventana_impresion = "Kelvara — Impresión";

// The next print window's number. Any thread; changed only by one fetch-and-add per request.
extern std::atomic<std::uint64_t> contador_ventanas_impresion;

// What the main window's new-window handler keeps: the application, through which print
// windows are made, and the data folder in portable mode (absent in normal mode).
struct EstadoImpresion {
    framework::App aplicacion;
    std::optional<std::string> carpeta_datos;
};

// Answers one new-window request with a fresh print window on a blank document, or denies it
// when the window cannot be built. The requested address is not used. Main thread.
framework::NewWindowAnswer crear_ventana_impresion(const EstadoImpresion& estado, std::string_view direccion,
                                                   const framework::NewWindowFeatures& pedido);

}  // namespace kelvara
