#include "host/ventana_impresion.hpp"

#include <string>
#include <utility>

namespace kelvara {

std::atomic<std::uint64_t> contador_ventanas_impresion{0};

framework::NewWindowAnswer crear_ventana_impresion(const EstadoImpresion& estado, std::string_view,
                                                   const framework::NewWindowFeatures& pedido) {
    // Taken first: a request whose window then fails still uses its number up.
    const std::uint64_t numero = contador_ventanas_impresion.fetch_add(1, std::memory_order_seq_cst);

    framework::App aplicacion = estado.aplicacion;
    framework::WindowBuilder ventana(aplicacion, "impresion-" + std::to_string(numero), "about:blank");
    if (estado.carpeta_datos) ventana.data_directory(*estado.carpeta_datos);
    // The fixed size and the centring come after the request: a requested position only
    // chooses the display.
    ventana.window_features(pedido)
        .title(std::string(titulo_ventana_impresion))
        .inner_size(1000, 800)
        .centered()
        .on_document_title([](framework::Window& propia, const std::string& titulo) {
            (void)propia.set_title(titulo);
        });

    Resultado<framework::Window> hecha = ventana.build();
    if (!hecha) return framework::NewWindowAnswer::deny();
    return framework::NewWindowAnswer::create(std::move(hecha).valor());
}

}  // namespace kelvara
