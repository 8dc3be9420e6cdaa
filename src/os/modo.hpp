#pragma once
// What the start-up mode choice asks of this system.
#include <functional>
#include <optional>
#include <string>

#include "core/modo.hpp"

namespace kelvara::os {

// This system's answers, by this system's path rules. The executable's path and the
// removable-media test can be given, for tests; left empty, the system is asked.
class ConsultasDelSistema final : public ConsultasDeModo {
public:
    using PruebaExtraible = std::function<bool(const std::string& carpeta)>;

    explicit ConsultasDelSistema(std::optional<std::string> ejecutable = std::nullopt,
                                 PruebaExtraible extraible = {});
    std::optional<std::string> ruta_ejecutable() const override;
    std::optional<std::string> carpeta_padre(const std::string& ruta) const override;
    std::string unir(const std::string& carpeta, std::string_view nombre) const override;
    bool es_carpeta(const std::string& ruta) const override;
    bool en_medio_extraible(const std::string& carpeta) const override;
    bool crear_carpetas(const std::string& ruta) const override;

private:
    std::optional<std::string> ejecutable_;
    PruebaExtraible extraible_;
};

}  // namespace kelvara::os
