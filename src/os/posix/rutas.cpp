#include "os/rutas.hpp"

namespace kelvara::os {

std::string unir_ruta(std::string_view carpeta, std::string_view nombre) { return kelvara::unir_ruta(carpeta, nombre); }

Resultado<PartesDestino> partes_de_destino(std::string_view destino) { return kelvara::partes_de_destino(destino); }

}  // namespace kelvara::os
