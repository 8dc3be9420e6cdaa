#include "archivos/dialogos.hpp"

#include "archivos/encabezados.hpp"
#include "core/mensajes.hpp"
#include "core/nombre_archivo.hpp"

namespace kelvara {

Resultado<void> elegir_carpeta(const std::optional<std::string>&) { return {}; }

Resultado<void> guardar_como(const framework::InvokeBody& cuerpo, const framework::Headers& encabezados) {
    if (!std::holds_alternative<framework::Bytes>(cuerpo)) return error(std::string(mensajes::archivo_incompleto));
    Resultado<std::string> nombre = leer_dato_encabezado(encabezados, "nombre");
    if (!nombre) return error(nombre.mensaje());
    Resultado<std::string> valido = validar_nombre_archivo(*nombre);
    if (!valido) return error(valido.mensaje());
    return {};
}

}  // namespace kelvara
