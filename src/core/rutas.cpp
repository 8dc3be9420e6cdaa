/*
 * Joins and splits "/" paths purely as text, without consulting the file system.
 */
#include "core/rutas.hpp"

#include "core/mensajes.hpp"

namespace kelvara {

std::string unir_ruta(std::string_view carpeta, std::string_view nombre) {
    std::string ruta(carpeta);
    if (ruta.empty() || ruta.back() != '/') ruta.push_back('/');
    return ruta.append(nombre);
}

Resultado<PartesDestino> partes_de_destino(std::string_view destino) {
    std::string_view sin_barras = destino;
    while (!sin_barras.empty() && sin_barras.back() == '/') sin_barras.remove_suffix(1);
    // Searching after the trailing separators are gone makes "/datos/a/" split before "a", not
    // after it.
    const auto barra = sin_barras.rfind('/');
    if (sin_barras.empty() || barra == std::string_view::npos) {
        return error(std::string(mensajes::ruta_no_valida));
    }

    std::string_view carpeta = sin_barras.substr(0, barra);
    while (!carpeta.empty() && carpeta.back() == '/') carpeta.remove_suffix(1);
    // Nothing left before the name means the parent is the root: "/a" gives "/".
    if (carpeta.empty()) carpeta = "/";

    // Trailing separators stay on the name so the rename keeps the target's own meaning.
    const std::string_view ultima = sin_barras.substr(barra + 1);
    // A last part of ".." is no real file name, so the temporary becomes ".kelvara.parcial".
    const std::string_view base = ultima == ".." ? std::string_view("kelvara") : ultima;
    // "/datos/a.json/" gives "/datos", "a.json/" and ".a.json.parcial".
    return PartesDestino{std::string(carpeta), std::string(destino.substr(barra + 1)),
                         std::string(".").append(base).append(".parcial")};
}

}  // namespace kelvara
