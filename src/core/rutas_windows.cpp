#include "core/rutas_windows.hpp"

#include <cstddef>

namespace kelvara::windows {
namespace {

bool es_separador(char c) { return c == '\\' || c == '/'; }

bool letra_ascii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool es_unidad(std::string_view texto) {
    return texto.size() >= 2 && letra_ascii(texto[0]) && texto[1] == ':';
}

// Where the component that starts at `desde` ends.
std::size_t fin_componente(std::string_view ruta, std::size_t desde, bool solo_barra_invertida) {
    for (std::size_t i = desde; i < ruta.size(); ++i) {
        if (ruta[i] == '\\' || (!solo_barra_invertida && ruta[i] == '/')) return i;
    }
    return ruta.size();
}

struct Prefijo {
    std::size_t largo;
    bool de_unidad;  // a drive prefix is rooted only by the separator after it
};

// Verbatim ("\\?\") paths reach the file system unparsed, so inside them only "\" separates.
std::size_t fin_literal(std::string_view ruta) {
    constexpr std::size_t inicio = 4;
    std::string_view resto = ruta.substr(inicio);
    if (es_unidad(resto) && (resto.size() == 2 || resto[2] == '\\')) return inicio + 2;
    if (resto.starts_with("UNC\\")) {
        std::size_t fin = fin_componente(ruta, inicio + 4, true);
        if (fin < ruta.size()) fin = fin_componente(ruta, fin + 1, true);
        return fin;
    }
    return fin_componente(ruta, inicio, true);
}

std::optional<Prefijo> leer_prefijo(std::string_view ruta) {
    if (es_unidad(ruta)) return Prefijo{2, true};
    if (ruta.size() < 3 || !es_separador(ruta[0]) || !es_separador(ruta[1])) return std::nullopt;

    const std::size_t fin_primero = fin_componente(ruta, 2, false);
    const std::string_view primero = ruta.substr(2, fin_primero - 2);
    const bool hay_segundo = fin_primero < ruta.size();
    if (primero == "?" && hay_segundo) return Prefijo{fin_literal(ruta), false};
    if (primero == "." && hay_segundo) {
        const std::size_t fin = fin_componente(ruta, fin_primero + 1, false);
        if (fin == fin_primero + 1) return std::nullopt;
        return Prefijo{fin, false};
    }
    if (primero.empty() || !hay_segundo) return std::nullopt;
    const std::size_t fin = fin_componente(ruta, fin_primero + 1, false);
    if (fin == fin_primero + 1) return std::nullopt;
    return Prefijo{fin, false};
}

}  // namespace

bool es_ruta_absoluta(std::string_view ruta) {
    const std::optional<Prefijo> prefijo = leer_prefijo(ruta);
    if (!prefijo) return false;
    if (!prefijo->de_unidad) return true;
    return ruta.size() > 2 && es_separador(ruta[2]);
}

std::optional<std::string_view> prefijo_de_unidad(std::string_view ruta) {
    const std::optional<Prefijo> prefijo = leer_prefijo(ruta);
    if (!prefijo) return std::nullopt;
    return ruta.substr(0, prefijo->largo);
}

}  // namespace kelvara::windows
