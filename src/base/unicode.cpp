#include "base/unicode.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelvara {
namespace {

constexpr std::string_view reemplazo = "\xEF\xBF\xBD";

struct Secuencia {
    int continuaciones;
    // Allowed range of the first continuation byte; the rest are always 80..BF.
    std::uint8_t minimo;
    std::uint8_t maximo;
};

// The well-formed sequences of the Unicode Standard, keyed by their lead byte.
constexpr std::optional<Secuencia> secuencia_de(std::uint8_t inicial) {
    if (inicial >= 0xC2 && inicial <= 0xDF) return Secuencia{1, 0x80, 0xBF};
    if (inicial == 0xE0) return Secuencia{2, 0xA0, 0xBF};
    if (inicial == 0xED) return Secuencia{2, 0x80, 0x9F};
    if (inicial >= 0xE1 && inicial <= 0xEF) return Secuencia{2, 0x80, 0xBF};
    if (inicial == 0xF0) return Secuencia{3, 0x90, 0xBF};
    if (inicial >= 0xF1 && inicial <= 0xF3) return Secuencia{3, 0x80, 0xBF};
    if (inicial == 0xF4) return Secuencia{3, 0x80, 0x8F};
    return std::nullopt;
}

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
            texto.append(reemplazo);
            ++i;
            continue;
        }
        // The well-formed prefix read so far is one maximal subpart; the byte that breaks it
        // is read afresh as the start of what follows.
        std::size_t fin = i + 1;
        bool completa = true;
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
        i = fin;
    }
    return texto;
}

std::string_view recortar_espacios(std::string_view texto) {
    auto quitar = [&](auto coincide, auto recorta) {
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

namespace kelvara {
namespace {

void anadir_utf8(std::string& texto, char32_t c) {
    if (c < 0x80) {
        texto.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        texto.push_back(static_cast<char>(0xC0 | (c >> 6)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        texto.push_back(static_cast<char>(0xE0 | (c >> 12)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        texto.push_back(static_cast<char>(0xF0 | (c >> 18)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Walks UTF-16, handing each character to `dar`; an unpaired surrogate is handed as itself.
template <typename F>
void recorrer_utf16(std::u16string_view texto, F&& dar) {
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 && texto[i + 1] <= 0xDFFF) {
            dar(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(texto[i + 1]) - 0xDC00));
            ++i;
        } else {
            dar(char32_t(u));
        }
    }
}

bool es_sustituto(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::u16string utf16_de_utf8(std::string_view texto) {
    const std::string valido = utf8_con_reemplazo(texto);
    std::u16string resultado;
    resultado.reserve(valido.size());
    for (std::size_t i = 0; i < valido.size();) {
        const auto b = static_cast<std::uint8_t>(valido[i]);
        const int largo = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < largo; ++k) c = (c << 6) | (static_cast<std::uint8_t>(valido[i + k]) & 0x3F);
        i += static_cast<std::size_t>(largo);
        if (c >= 0x10000) {
            resultado.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            resultado.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            resultado.push_back(static_cast<char16_t>(c));
        }
    }
    return resultado;
}

std::string utf8_de_utf16(std::u16string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    recorrer_utf16(texto, [&](char32_t c) { anadir_utf8(resultado, es_sustituto(c) ? char32_t(0xFFFD) : c); });
    return resultado;
}

std::optional<std::string> utf8_estricto_de_utf16(std::u16string_view texto) {
    bool valido = true;
    recorrer_utf16(texto, [&](char32_t c) { valido = valido && !es_sustituto(c); });
    if (!valido) return std::nullopt;
    return utf8_de_utf16(texto);
}

}  // namespace kelvara
