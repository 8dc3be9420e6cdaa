#include "host/preparacion.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "core/modo.hpp"
#include "framework/window.hpp"
#include "host/ventana_impresion.hpp"
#include "os/modo.hpp"

namespace kelvara {

Resultado<void> preparar_aplicacion(framework::App& app) {
    const ModoArranque modo = elegir_modo(os::ConsultasDelSistema());

    framework::WindowBuilder principal(app, "main", "index.html");
    principal.title(modo.portatil ? "Kelvara (USB)" : "Kelvara")
        .inner_size(1366, 860)
        .min_inner_size(1024, 680)
        .maximized(true)
        .centered();
    if (modo.portatil) principal.data_directory(modo.carpeta_datos);
    EstadoImpresion estado{app, std::nullopt};
    if (modo.portatil) estado.carpeta_datos = modo.carpeta_datos;
    principal.on_new_window([estado = std::move(estado)](std::string_view direccion,
                                                          const framework::NewWindowFeatures& pedido) {
        return crear_ventana_impresion(estado, direccion, pedido);
    });

    Resultado<framework::Window> ventana = principal.build();
    if (!ventana) return error(ventana.mensaje());
    return {};
}

}  // namespace kelvara
