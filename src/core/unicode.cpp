/*
 * Repairs byte strings into valid UTF-8 and trims Unicode white space from text that is already
 * valid. The decoder takes the lead byte's rule from secuencia_de and checks the following bytes
 * against it, copying good sequences and replacing broken ones. Trimming instead compares both
 * ends with a table of encoded characters and returns a view into the caller's text, which must
 * outlive it.
 */
#include "core/unicode.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelvara {
namespace {

// U+FFFD in UTF-8; at three bytes it can make the output longer than the input.
constexpr std::string_view reemplazo = "\xEF\xBF\xBD";

struct Secuencia {
    int continuaciones;
    // Allowed range of the first continuation byte; the rest are always 80..BF.
    std::uint8_t minimo;
    std::uint8_t maximo;
};

// The well-formed sequences of the Unicode Standard, keyed by their lead byte.
constexpr std::optional<Secuencia> secuencia_de(std::uint8_t inicial) {
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (inicial >= 0xC2 && inicial <= 0xDF) return Secuencia{1, 0x80, 0xBF};
    // A second byte below A0 would encode a character that fits in two bytes.
    if (inicial == 0xE0) return Secuencia{2, 0xA0, 0xBF};
    // Stops before the surrogates U+D800 to U+DFFF; it must precede the E1..EF test, which also
    // covers ED.
    if (inicial == 0xED) return Secuencia{2, 0x80, 0x9F};
    if (inicial >= 0xE1 && inicial <= 0xEF) return Secuencia{2, 0x80, 0xBF};
    if (inicial == 0xF0) return Secuencia{3, 0x90, 0xBF};
    if (inicial >= 0xF1 && inicial <= 0xF3) return Secuencia{3, 0x80, 0xBF};
    // A second byte above 8F would pass U+10FFFF, the last code point.
    if (inicial == 0xF4) return Secuencia{3, 0x80, 0x8F};
    return std::nullopt;
}

// Each entry is one whole character beginning with its lead byte, so a match at the end of valid
// UTF-8 cannot cut another character in two.
constexpr std::string_view espacios[] = {
    "\x09", "\x0A", "\x0B", "\x0C", "\x0D", "\x20",
    "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

}  // namespace

std::string utf8_con_reemplazo(std::string_view bytes) {
    std::string texto;
    texto.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto inicial = static_cast<std::uint8_t>(bytes[i]);
        if (inicial < 0x80) {
            texto.push_back(bytes[i++]);
            continue;
        }
        const std::optional<Secuencia> s = secuencia_de(inicial);
        if (!s) {
            // A stray continuation byte or an impossible lead byte costs one replacement and one
            // byte of input.
            texto.append(reemplazo);
            ++i;
            continue;
        }
        // The well-formed prefix read so far is one maximal subpart; the byte that breaks it
        // is read afresh as the start of what follows.
        std::size_t fin = i + 1;
        bool completa = true;
        // In E2 82 41 the second continuation fails at 41: E2 82 becomes one U+FFFD and the "A"
        // survives.
        for (int k = 0; k < s->continuaciones; ++k, ++fin) {
            const std::uint8_t minimo = k == 0 ? s->minimo : 0x80;
            const std::uint8_t maximo = k == 0 ? s->maximo : 0xBF;
            if (fin >= bytes.size()) {
                completa = false;
                break;
            }
            const auto b = static_cast<std::uint8_t>(bytes[fin]);
            if (b < minimo || b > maximo) {
                completa = false;
                break;
            }
        }
        if (completa) texto.append(bytes.substr(i, fin - i));
        else texto.append(reemplazo);
        // Always moves past the lead byte at least, so the loop ends even on broken input.
        i = fin;
    }
    return texto;
}

std::string_view recortar_espacios(std::string_view texto) {
    auto quitar = [&](auto coincide, auto recorta) {
        // The table is searched again after each removal, since mixed white space can come in any
        // order; a full pass without a match ends the loop.
        for (bool otra = true; otra;) {
            otra = false;
            for (std::string_view espacio : espacios) {
                if (coincide(espacio)) {
                    recorta(espacio.size());
                    otra = true;
                    break;
                }
            }
        }
    };
    quitar([&](std::string_view e) { return texto.starts_with(e); },
           [&](std::size_t n) { texto.remove_prefix(n); });
    quitar([&](std::string_view e) { return texto.ends_with(e); },
           [&](std::size_t n) { texto.remove_suffix(n); });
    return texto;
}

}  // namespace kelvara
