/*
 * Chooses the content type of a file from its name and its first bytes. The order of the checks
 * decides the result: the svg extension, then byte signatures, then the extension table, and last
 * a search for control bytes that separates text from binary data. No step reports failure, so a
 * file that nothing recognises still gets a type. The returned views point at string literals and
 * stay valid for the whole run.
 */
#include "framework/mime.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace kelvara::framework {
namespace {

// Covers ASCII only and ignores the locale; other bytes, such as those of a UTF-8 letter, pass
// unchanged.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view prefix) {
    return as_text(bytes).starts_with(prefix);
}

// The tags that mark an HTML document when they open it, after any leading white space.
constexpr std::array<std::string_view, 17> html_openings = {
    "<!doctype html", "<html", "<head", "<script", "<iframe", "<h1", "<div", "<font", "<table",
    "<a", "<style", "<title", "<b", "<body", "<br", "<p", "<!--",
};

bool looks_like_html(std::span<const std::uint8_t> bytes) {
    std::string_view text = as_text(bytes);
    const std::size_t start = text.find_first_not_of("\t\n\f\r ");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    for (std::string_view tag : html_openings) {
        // The text must be longer than the tag because the byte behind the tag is read next. That
        // byte keeps "<b" from matching "<body>", where it is 'o'.
        if (text.size() <= tag.size()) continue;
        const char after = text[tag.size()];
        if ((after == ' ' || after == '>') && equals_ascii_nocase(text.substr(0, tag.size()), tag)) return true;
    }
    return false;
}

std::optional<std::string_view> from_leading_bytes(std::span<const std::uint8_t> b) {
    using namespace std::string_view_literals;
    if (looks_like_html(b)) return "text/html";
    if (starts_with(b, "%PDF-")) return "application/pdf";
    if (starts_with(b, "\x89PNG\r\n\x1a\n")) return "image/png";
    if (starts_with(b, "\xFF\xD8\xFF")) return "image/jpeg";
    if (starts_with(b, "GIF87a") || starts_with(b, "GIF89a")) return "image/gif";
    // substr throws when its start lies past the end, so the length is tested first. Bytes 4 to 7
    // hold the RIFF size and are skipped.
    if (starts_with(b, "RIFF") && b.size() >= 12 && as_text(b).substr(8, 4) == "WEBP") return "image/webp";
    // The sv suffix keeps the full length of a literal with zero bytes. Read as a C string, this
    // one would end at once, and an empty prefix matches every file.
    if (starts_with(b, "\x00\x00\x01\x00"sv)) return "image/x-icon";
    if (starts_with(b, "wOFF") || starts_with(b, "wOF2")) return "application/font-woff";
    if (starts_with(b, "\x00\x01\x00\x00"sv)) return "font/ttf";
    if (starts_with(b, "OTTO")) return "font/otf";
    // The literal is split because a hex escape takes in every hex digit after it: "\x00asm" would
    // start with \x00a, a single byte of value 10.
    if (starts_with(b, "\x00" "asm"sv)) return "application/wasm";
    return std::nullopt;
}

struct ByExtension {
    std::string_view extension;
    std::string_view type;
};

// Keep the count equal to the number of rows. A larger count would add rows with an empty
// extension, and those would match any path without an extension and return an empty type.
constexpr std::array<ByExtension, 26> by_extension = {{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
    {"csv", "text/csv"},
    {"xml", "application/xml"},
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"avif", "image/avif"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
    {"mp3", "audio/mpeg"},
}};

// Only the last path part is searched, so "site.d/readme" has no extension, while "a.tar.gz" gives
// "gz".
std::string_view extension_of(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

std::optional<std::string_view> from_extension(std::string_view path) {
    const std::string_view extension = extension_of(path);
    for (const ByExtension& known : by_extension) {
        if (equals_ascii_nocase(extension, known.extension)) return known.type;
    }
    return std::nullopt;
}

// Printable text: no control byte besides the white-space ones.
bool looks_like_text(std::span<const std::uint8_t> bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](std::uint8_t c) {
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
    });
}

}  // namespace

std::string_view mime_type_for(std::string_view path, std::span<const std::uint8_t> bytes) {
    // Comes before the byte checks because an SVG that opens with "<!-- " would otherwise be taken
    // for HTML.
    if (equals_ascii_nocase(extension_of(path), "svg")) return "image/svg+xml";
    constexpr std::size_t sniffed = 512;
    if (auto type = from_leading_bytes(bytes.first(std::min(bytes.size(), sniffed)))) return *type;
    if (auto type = from_extension(path)) return *type;
    // An empty file has no control byte and so counts as text. The min is needed because first()
    // must not be asked for more bytes than the span holds.
    return looks_like_text(bytes.first(std::min(bytes.size(), sniffed))) ? "text/plain"
                                                                          : "application/octet-stream";
}

}  // namespace kelvara::framework
