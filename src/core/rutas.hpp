#pragma once
// Path texts of the backup folder: joining a name and placing the temporary file of a write.
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace kelvara {

// The folder, one "/" unless it already ends in "/", then the name.
std::string unir_ruta(std::string_view carpeta, std::string_view nombre);

// Where an atomic write of `destino` happens: its parent folder, its last part as written
// (renamed over last) and the temporary file's name beside it.
struct PartesDestino {
    std::string carpeta;
    std::string nombre;
    std::string temporal;
};

// "Ruta no válida." when the target has no parent folder (empty, a bare name, only the root).
Resultado<PartesDestino> partes_de_destino(std::string_view destino);

}  // namespace kelvara
