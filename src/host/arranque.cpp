#include "host/arranque.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/mensajes.hpp"
#include "core/modo.hpp"
#include "framework/app.hpp"
#include "framework/assets.hpp"
#include "host/contexto.hpp"
#include "host/despacho.hpp"
#include "host/preparacion.hpp"
#include "os/modo.hpp"
#include "os/proceso.hpp"

namespace kelvara {
namespace {

constexpr std::size_t pila_del_contexto = 8u * 1024 * 1024;

}  // namespace

void iniciar_aplicacion() {
    framework::Builder constructor;
    constructor.setup(&preparar_aplicacion).invoke_handler(&despachar_comando);

    const framework::AssetTable& archivos_web = framework::embedded_assets();
    std::optional<framework::Context> contexto;
    Resultado<void> hilo = os::ejecutar_en_hilo("crear-contexto", pila_del_contexto,
                                                [&] { contexto.emplace(crear_contexto(archivos_web)); });
    if (!hilo) os::terminar_fatal("unable to create thread with 8MiB stack: " + hilo.mensaje());

    // The mode is chosen before the application is built: its data folder names the running
    // instance, so a second start on the same folder goes to the first one instead.
    const ModoArranque modo = elegir_modo(os::ConsultasDelSistema());
    if (modo.portatil) constructor.data_directory(modo.carpeta_datos);

    Resultado<framework::App> aplicacion = constructor.build(std::move(*contexto));
    if (!aplicacion) os::terminar_fatal(std::string(mensajes::no_se_pudo_iniciar) + ": " + aplicacion.mensaje());

    std::exit(aplicacion->run());
}

}  // namespace kelvara
