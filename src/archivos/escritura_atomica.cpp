#include "archivos/escritura_atomica.hpp"

#include "archivos/mensaje_sistema.hpp"
#include "core/mensajes.hpp"
#include "os/archivos.hpp"
#include "os/rutas.hpp"

namespace kelvara {

Resultado<void> escribir_atomico(const std::string& destino, std::span<const std::uint8_t> contenido) {
    Resultado<PartesDestino> partes = os::partes_de_destino(destino);
    if (!partes) return error(partes.mensaje());

    os::ResultadoSistema<os::Carpeta> carpeta = os::Carpeta::abrir(partes->carpeta);
    if (!carpeta) return con_texto(mensajes::no_se_pudo_escribir, carpeta.error());
    if (auto fallo = carpeta->reemplazar_archivo(partes->temporal, partes->nombre, contenido)) {
        if (fallo->error.es_turno_agotado()) {
            return error(std::string(mensajes::no_se_pudo_guardar).append(mensajes::archivo_en_uso));
        }
        return con_texto(fallo->al_renombrar ? mensajes::no_se_pudo_guardar : mensajes::no_se_pudo_escribir,
                         fallo->error);
    }
    return {};
}

}  // namespace kelvara
