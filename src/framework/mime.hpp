#pragma once
// The content type of a served web file.
#include <cstdint>
#include <span>
#include <string_view>

namespace kelvara::framework {

// From the leading bytes where they show a known format, otherwise from the extension of `path`;
// ".svg" always by its extension. Text without a known extension is "text/plain", anything else
// "application/octet-stream".
std::string_view mime_type_for(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace kelvara::framework
