#pragma once
// Text arguments sent as request headers beside a raw body.
#include <string>
#include <string_view>

#include "core/resultado.hpp"
#include "framework/invoke.hpp"

namespace kelvara {

// One left-to-right pass: "%" + two hex digits becomes that byte; any other "%" is kept.
std::string decodificar_porcentajes(std::string_view valor);

// The first header of that name (any letter case), visible ASCII only, percent-decoded,
// read as UTF-8 with replacement. Fails with "Falta el dato «nombre».".
Resultado<std::string> leer_dato_encabezado(const framework::Headers& encabezados,
                                            std::string_view nombre);

}  // namespace kelvara
