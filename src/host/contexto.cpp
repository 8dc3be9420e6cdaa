/*
 * Assembles the application context in one pass: the configuration is checked and moved in, then
 * the web files, window icon, package information and command rules are added. An invalid address,
 * version or rule set stops it with an error, which crear_contexto treats as fatal; a missing icon
 * does not.
 */
#include "host/contexto.hpp"

#include <string>
#include <utility>

#include "core/icono.hpp"
#include "host/preparacion.hpp"
#include "host/version.hpp"
#include "os/icono.hpp"
#include "os/proceso.hpp"

namespace kelvara {
namespace {

// Takes the system's icon metrics, maps each side through lado_icono, loads the program's icon at
// that size and converts its colour and mask parts to pixels. If loading or conversion fails, the
// context simply has no window icon.
std::optional<framework::Image> icono_de_ventana() {
    const os::MetricasIcono metricas = os::metricas_icono();
    std::optional<os::IconoPrograma> icono =
        os::cargar_icono_programa(lado_icono(metricas.ancho), lado_icono(metricas.alto));
    if (!icono) return std::nullopt;
    std::optional<PixelesIcono> pixeles = convertir_icono(icono->color, icono->mascara);
    if (!pixeles) return std::nullopt;
    return framework::Image{pixeles->ancho, pixeles->alto, std::move(pixeles->rgba)};
}

}  // namespace

framework::Config configuracion_aplicacion() {
    framework::Config c;
    c.product_name = "Kelvara";
    c.version = std::string(version_programa);
    c.identifier = std::string(identificador_aplicacion);
    c.frontend_dist = "../dist";
    c.dev_url = "http://localhost:1420";
    c.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                      "icons/icon.ico"};
    return c;
}

Resultado<framework::Context> armar_contexto(const framework::AssetTable& archivos_web,
                                             framework::Config configuracion,
                                             std::string_view version_paquete) {
    if (!framework::is_web_address(configuracion.dev_url)) {
        return error("invalid development address: " + configuracion.dev_url);
    }
    // Goes into the package information only; the configuration keeps the version text it came
    // with.
    Resultado<framework::SemVer> version = framework::parse_semver(version_paquete);
    if (!version) return error(version.mensaje());

    framework::Context contexto;
    contexto.config = std::move(configuracion);
    // Only the address is kept, so the table must outlive the context.
    contexto.assets = &archivos_web;
    contexto.default_window_icon = icono_de_ventana();
    contexto.package_info = framework::PackageInfo{
        "Kelvara", std::move(version).valor(), "Wendrosoft", "Kelvara - expediente clínico electrónico", "kelvara"};
    // The one grant: the umbrella's default set for local pages in the main window.
    Resultado<framework::AuthorityData> autoridad =
        framework::default_set_authority({std::string(etiqueta_ventana_principal)});
    if (!autoridad) return error(autoridad.mensaje());
    // The label granted above is the constant preparar_aplicacion builds the main window with; the
    // two must stay equal for the grant to reach that window.
    contexto.authority = std::move(autoridad).valor();
    return contexto;
}

framework::Context crear_contexto(const framework::AssetTable& archivos_web) {
    Resultado<framework::Context> contexto = armar_contexto(archivos_web, configuracion_aplicacion(), version_programa);
    // The next line takes the value without a check, so this call must not return.
    if (!contexto) os::terminar_fatal(contexto.mensaje());
    return std::move(contexto).valor();
}

}  // namespace kelvara
