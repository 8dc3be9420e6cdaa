#include "framework/context.hpp"

#include <charconv>
#include <string>

#include <glib.h>

namespace kelvara::framework {
namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// A numeric identifier: digits only, no leading zero unless it is "0".
bool parse_number(std::string_view text, std::uint64_t& out) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text) {
        if (!is_ascii_digit(c)) return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Dot-separated identifiers of [0-9A-Za-z-], none empty.
bool valid_identifiers(std::string_view text, bool numeric_without_leading_zero) {
    if (text.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (part.empty()) return false;
        bool all_digits = true;
        for (char c : part) {
            bool alnum = is_ascii_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (!alnum && c != '-') return false;
            all_digits = all_digits && is_ascii_digit(c);
        }
        if (numeric_without_leading_zero && all_digits && part.size() > 1 && part[0] == '0') return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

Resultado<SemVer> parse_semver(std::string_view text) {
    auto invalid = [&] { return error("invalid semantic version: " + std::string(text)); };
    SemVer v;
    std::string_view core = text;
    if (auto plus = core.find('+'); plus != std::string_view::npos) {
        v.build = std::string(core.substr(plus + 1));
        if (!valid_identifiers(v.build, false)) return invalid();
        core = core.substr(0, plus);
    }
    if (auto dash = core.find('-'); dash != std::string_view::npos) {
        v.pre = std::string(core.substr(dash + 1));
        if (!valid_identifiers(v.pre, true)) return invalid();
        core = core.substr(0, dash);
    }
    std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
    for (int i = 0; i < 3; ++i) {
        std::size_t dot = core.find('.');
        bool last = i == 2;
        if (last != (dot == std::string_view::npos)) return invalid();
        if (!parse_number(core.substr(0, dot), *parts[i])) return invalid();
        core = last ? std::string_view{} : core.substr(dot + 1);
    }
    return v;
}

bool is_web_address(std::string_view text) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    std::string owned(text);
    GUri* uri = g_uri_parse(owned.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return false;
    std::string_view scheme = g_uri_get_scheme(uri);
    const char* host = g_uri_get_host(uri);
    bool ok = (scheme == "http" || scheme == "https") && host && *host;
    g_uri_unref(uri);
    return ok;
}

}  // namespace kelvara::framework
