#include "host/preparacion.hpp"

#include "core/modo.hpp"
#include "framework/window.hpp"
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

    Resultado<framework::Window> ventana = principal.build();
    if (!ventana) return error(ventana.mensaje());
    return {};
}

}  // namespace kelvara
