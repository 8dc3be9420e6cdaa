#pragma once
// Text arguments sent as request headers beside a raw body, read from the bridge's request.
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "framework/invoke.hpp"

namespace kelvara {

// The first header of that name (any letter case), visible ASCII only, percent-decoded,
// read as UTF-8 with replacement. Fails with "Falta el dato «nombre».".
Resultado<std::string> leer_dato_encabezado(const framework::Headers& encabezados,
                                            std::string_view nombre);

}  // namespace kelvara
