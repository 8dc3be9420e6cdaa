/*
 * Answers web view requests from the compiled-in table. A request path is first normalised to a
 * key beginning with "/", then tried under several names, and the first hit supplies both the
 * bytes and the MIME type.
 */
#include "framework/asset_serving.hpp"

#include <array>
#include <optional>

#include "base/porcentajes.hpp"
#include "base/unicode.hpp"
#include "framework/mime.hpp"

namespace kelvara::framework {
namespace {

// Percent-escapes decoded as in header values, then read as UTF-8 with replacement.
std::string percent_decode(std::string_view text) { return utf8_con_reemplazo(decodificar_porcentajes(text)); }

}  // namespace

std::string asset_key_for(std::string_view request_path) {
    if (request_path.ends_with('/')) request_path.remove_suffix(1);
    // Decoding comes before splitting, so an escaped "%2F" separates names just like a plain "/".
    std::string path = percent_decode(request_path);
    if (path.empty()) {
        path = "index.html";
    } else if (path.front() == '/') {
        path.erase(0, 1);
    }

    std::string key;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string_view name = std::string_view(path).substr(start, end - start);
        // ".." is kept as an ordinary name, because the key is only looked up in the table:
        // "/a//./b" gives "/a/b".
        if (!name.empty() && name != ".") {
            key += '/';
            key += name;
        }
        start = end + 1;
    }
    return key.empty() ? "/" : key;
}

ServedAsset serve_asset(const AssetTable& table, std::string_view request_path) {
    const std::string key = asset_key_for(request_path);
    // The order sets the priority: "/guia" prefers an exact entry, then "/guia.html", then
    // "/guia/index.html", and finally the main page.
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html", "/index.html"};
    for (const std::string& candidate : candidates) {
        if (std::optional<std::vector<std::uint8_t>> bytes = table.get(candidate)) {
            // The type is worked out while the bytes are still here; the next line moves them
            // away.
            std::string type(mime_type_for(candidate, *bytes));
            return ServedAsset{std::move(*bytes), std::move(type)};
        }
    }
    return ServedAsset{{}, "text/html"};
}

}  // namespace kelvara::framework
