#pragma once
// The application context: configuration, web files, window icon, package information
// and the command authority's rules.
#include <string_view>

#include "base/resultado.hpp"
#include "framework/assets.hpp"
#include "framework/context.hpp"

namespace kelvara {

inline constexpr std::string_view identificador_aplicacion = "mx.wendrosoft.kelvara";

framework::Config configuracion_aplicacion();

// Fills the context from the given configuration and version text; fails when the
// development address or the version is not valid.
Resultado<framework::Context> armar_contexto(const framework::AssetTable& archivos_web,
                                             framework::Config configuracion,
                                             std::string_view version_paquete);

// The program's context. A failure is fatal, on the calling thread.
framework::Context crear_contexto(const framework::AssetTable& archivos_web);

}  // namespace kelvara
