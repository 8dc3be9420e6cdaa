#include "archivos/entrega_pdf.hpp"

#include <chrono>

#include "archivos/escritura_atomica.hpp"
#include "archivos/encabezados.hpp"
#include "core/entrega_pdf.hpp"
#include "core/mensajes.hpp"
#include "core/nombre_archivo.hpp"
#include "os/rutas.hpp"
#include "os/entrega.hpp"

namespace kelvara {

Resultado<void> abrir_pdf(const framework::InvokeBody& cuerpo, const framework::Headers& encabezados) {
    const auto* bytes = std::get_if<framework::Bytes>(&cuerpo);
    if (!bytes) return error(std::string(mensajes::archivo_incompleto));

    Resultado<std::string> leido = leer_dato_encabezado(encabezados, "nombre");
    Resultado<std::string> nombre =
        validar_nombre_archivo(leido ? *leido : std::string(nombre_pdf_predeterminado));
    if (!nombre) return error(nombre.mensaje());
    const std::string archivo = con_extension_pdf(*nombre);

    const std::string carpeta =
        os::unir_ruta(os::carpeta_temporal(), std::string(prefijo_carpeta_entrega) +
                                              usuario_de_entorno(os::variable_entorno("USER"),
                                                                 os::variable_entorno("USERNAME")));
    if (Resultado<void> creada = os::crear_carpeta_privada(carpeta); !creada) {
        return error(std::string(mensajes::no_se_pudo_preparar_pdf) + creada.mensaje());
    }

    os::borrar_entradas_vencidas(carpeta, [](std::chrono::system_clock::time_point escrito) {
        return entrega_vencida(escrito, std::chrono::system_clock::now());
    });

    if (Resultado<void> escrito = escribir_atomico(os::unir_ruta(carpeta, archivo), *bytes); !escrito) return escrito;
    return error(std::string(mensajes::solo_en_linux));
}

}  // namespace kelvara
