#include "archivos/validar_carpeta.hpp"

#include "core/mensajes.hpp"
#include "os/archivos.hpp"

namespace kelvara {

Resultado<std::string> validar_carpeta(std::string_view texto) {
    if (!os::es_ruta_absoluta(texto) || !os::es_carpeta(texto)) {
        return error(std::string(mensajes::carpeta_no_existe));
    }
    return std::string(texto);
}

}  // namespace kelvara
