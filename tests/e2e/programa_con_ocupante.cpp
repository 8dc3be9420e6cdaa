// The real program, with one print-window label taken before the page can ask for it:
// a window of the test's own holds "impresion-1", so the host's second print window
// cannot be built and its request must be denied.
#include <utility>

#include "framework/app.hpp"
#include "framework/assets.hpp"
#include "framework/window.hpp"
#include "host/contexto.hpp"
#include "host/despacho.hpp"
#include "host/preparacion.hpp"

namespace {

kelvara::Resultado<void> preparar_con_ocupante(kelvara::framework::App& app) {
    if (auto hecha = kelvara::preparar_aplicacion(app); !hecha) return hecha;
    kelvara::framework::WindowBuilder ocupante(app, "impresion-1", "about:blank");
    ocupante.title("Ocupante").inner_size(200, 100);
    if (auto hecha = ocupante.build(); !hecha) return kelvara::error(hecha.mensaje());
    return {};
}

}  // namespace

int main() {
    kelvara::framework::Builder constructor;
    constructor.setup(&preparar_con_ocupante).invoke_handler(&kelvara::despachar_comando);
    auto aplicacion = constructor.build(kelvara::crear_contexto(kelvara::framework::embedded_assets()));
    if (!aplicacion) return 2;
    return aplicacion->run();
}
