/*
 * Builds the main window and hooks up its page's requests for new windows. The optional data
 * folder decides the mode throughout: when present it changes the title, becomes the web view's
 * folder and goes along in the print-window state.
 */
#include "host/preparacion.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/mensajes.hpp"
#include "framework/window.hpp"
#include "host/ventana_impresion.hpp"

namespace kelvara {

Resultado<void> preparar_aplicacion(framework::App& app) {
    // Start-up chose the mode: portable mode is the one with a data folder of its own.
    const std::optional<std::string>& carpeta_datos = app.data_directory();

    framework::WindowBuilder principal(app, std::string(etiqueta_ventana_principal), "index.html");
    principal.title(carpeta_datos ? "Kelvara (USB)" : "Kelvara")
        .inner_size(1366, 860)
        .min_inner_size(1024, 680)
        .maximized(true)
        .centered()
        .web_process_gone_text(std::string(mensajes::dejo_de_responder));
    if (carpeta_datos) principal.data_directory(*carpeta_datos);
    EstadoImpresion estado{app, carpeta_datos};
    // The handler owns its state because it runs when the page asks for a window, by which time
    // this function's locals are gone.
    principal.on_new_window([estado = std::move(estado)](std::string_view direccion,
                                                          const framework::NewWindowFeatures& pedido) {
        return crear_ventana_impresion(estado, direccion, pedido);
    });

    Resultado<framework::Window> ventana = principal.build();
    if (!ventana) return error(ventana.mensaje());
    return {};
}

}  // namespace kelvara
