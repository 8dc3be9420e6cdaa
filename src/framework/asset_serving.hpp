#pragma once
// How a request of the web view for an application address is answered from the web-files table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets.hpp"

namespace kelvara::framework {

struct ServedAsset {
    std::vector<std::uint8_t> bytes;
    std::string mime_type;
};

// The table key that a request path names: one trailing "/" dropped, percent-escapes decoded as
// UTF-8 (invalid sequences replaced), empty meaning "index.html", "/" and "\" as separators,
// empty and "." names dropped.
std::string asset_key_for(std::string_view request_path);

// The file for `request_path`, else key + ".html", else key + "/index.html", else "/index.html".
// Any thread. A table without "/index.html" answers unknown paths with no bytes.
ServedAsset serve_asset(const AssetTable& table, std::string_view request_path);

}  // namespace kelvara::framework
