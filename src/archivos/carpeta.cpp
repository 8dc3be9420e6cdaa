#include "archivos/carpeta.hpp"

#include "archivos/mensaje_sistema.hpp"
#include "archivos/validar_carpeta.hpp"
#include "core/mensajes.hpp"
#include "core/nombre_archivo.hpp"
#include "base/unicode.hpp"
#include "os/archivos.hpp"

namespace kelvara {
namespace {

constexpr std::string_view prefijo_respaldo = "kelvara-";

}  // namespace

Resultado<std::vector<std::string>> carpeta_listar(std::string_view carpeta) {
    Resultado<std::string> ruta = validar_carpeta(carpeta);
    if (!ruta) return error(ruta.mensaje());
    os::ResultadoSistema<os::Carpeta> abierta = os::Carpeta::abrir(*ruta);
    if (!abierta) return con_texto(mensajes::no_se_pudo_leer_carpeta, abierta.error());
    os::ResultadoSistema<std::vector<std::string>> nombres = abierta->archivos_regulares();
    if (!nombres) return con_texto(mensajes::no_se_pudo_leer_carpeta, nombres.error());
    for (std::string& nombre : *nombres) nombre = utf8_con_reemplazo(nombre);
    return std::move(*nombres);
}

bool carpeta_existe(std::string_view carpeta, const std::optional<std::string>& nombre) {
    Resultado<std::string> ruta = validar_carpeta(carpeta);
    if (!ruta) return false;
    if (!nombre) return true;
    Resultado<std::string> recortado = validar_nombre_archivo(*nombre);
    if (!recortado) return false;
    os::ResultadoSistema<os::Carpeta> abierta = os::Carpeta::abrir(*ruta);
    return abierta && abierta->tipo_de(*recortado) == os::TipoEntrada::otra;
}

Resultado<void> carpeta_borrar(std::string_view carpeta, std::string_view nombre) {
    Resultado<std::string> ruta = validar_carpeta(carpeta);
    if (!ruta) return error(ruta.mensaje());
    Resultado<std::string> recortado = validar_nombre_archivo(nombre);
    if (!recortado) return error(recortado.mensaje());
    if (!recortado->starts_with(prefijo_respaldo)) return error(std::string(mensajes::solo_respaldos));
    os::ResultadoSistema<os::Carpeta> abierta = os::Carpeta::abrir(*ruta);
    if (!abierta) return con_texto(mensajes::no_se_pudo_borrar, abierta.error());
    if (auto fallo = abierta->borrar_archivo(*recortado)) return con_texto(mensajes::no_se_pudo_borrar, *fallo);
    return {};
}

}  // namespace kelvara
