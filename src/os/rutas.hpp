#pragma once
// Path texts by this system's rules: the file commands join and split paths only through these.
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "core/rutas.hpp"

namespace kelvara::os {

// The folder, this system's separator unless the folder already ends in one, then the name.
std::string unir_ruta(std::string_view carpeta, std::string_view nombre);

// Where an atomic write of `destino` happens; "Ruta no válida." when it has no parent folder.
Resultado<PartesDestino> partes_de_destino(std::string_view destino);

}  // namespace kelvara::os
