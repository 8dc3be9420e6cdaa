#include "framework/asset_serving.hpp"

#include <array>
#include <optional>

#include "core/unicode.hpp"
#include "framework/mime.hpp"

namespace kelvara::framework {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return utf8_con_reemplazo(bytes);
}

}  // namespace

std::string asset_key_for(std::string_view request_path) {
    if (request_path.ends_with('/')) request_path.remove_suffix(1);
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
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html", "/index.html"};
    for (const std::string& candidate : candidates) {
        if (std::optional<std::vector<std::uint8_t>> bytes = table.get(candidate)) {
            std::string type(mime_type_for(candidate, *bytes));
            return ServedAsset{std::move(*bytes), std::move(type)};
        }
    }
    return ServedAsset{{}, "text/html"};
}

}  // namespace kelvara::framework
