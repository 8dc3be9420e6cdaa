#pragma once
// Normal or portable mode: where the web view keeps the page's data.
#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

inline constexpr std::string_view nombre_carpeta_portatil = "KelvaraDatos";

struct ModoArranque {
    bool portatil = false;
    std::string carpeta_datos;  // the portable data folder; empty in normal mode
};

// What the choice asks of the system; every failure is an answer of "no".
class ConsultasDeModo {
public:
    virtual ~ConsultasDeModo() = default;
    virtual std::optional<std::string> ruta_ejecutable() const = 0;
    virtual std::optional<std::string> carpeta_padre(const std::string& ruta) const = 0;
    virtual std::string unir(const std::string& carpeta, std::string_view nombre) const = 0;
    // Follows links: a link to a folder is that folder.
    virtual bool es_carpeta(const std::string& ruta) const = 0;
    // Whether the folder lies on removable media (a USB stick, a card).
    virtual bool en_medio_extraible(const std::string& carpeta) const = 0;
    // Creates the folder with its missing parents.
    virtual bool crear_carpetas(const std::string& ruta) const = 0;
};

// Portable when "KelvaraDatos" stands beside the executable, or when the executable lies on
// removable media and the folder can be made there; normal otherwise. Silent.
ModoArranque elegir_modo(const ConsultasDeModo& sistema);

}  // namespace kelvara
