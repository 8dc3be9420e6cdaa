#pragma once
// Percent-decoding, shared by the bridge's header arguments and the serving of web files.
#include <string>
#include <string_view>

namespace kelvara {

// One left-to-right pass: "%" + two hex digits becomes that byte; any other "%" is kept.
std::string decodificar_porcentajes(std::string_view valor);

}  // namespace kelvara
