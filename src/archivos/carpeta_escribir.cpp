#include "archivos/carpeta_escribir.hpp"

#include "archivos/escritura_atomica.hpp"
#include "archivos/validar_carpeta.hpp"
#include "archivos/encabezados.hpp"
#include "core/mensajes.hpp"
#include "core/nombre_archivo.hpp"
#include "os/rutas.hpp"

namespace kelvara {

Resultado<void> carpeta_escribir(const framework::InvokeBody& cuerpo, const framework::Headers& encabezados) {
    const framework::Bytes* contenido = std::get_if<framework::Bytes>(&cuerpo);
    if (contenido == nullptr) return error(std::string(mensajes::archivo_incompleto));

    Resultado<std::string> texto_carpeta = leer_dato_encabezado(encabezados, "carpeta");
    if (!texto_carpeta) return error(texto_carpeta.mensaje());
    Resultado<std::string> carpeta = validar_carpeta(*texto_carpeta);
    if (!carpeta) return error(carpeta.mensaje());
    Resultado<std::string> texto_nombre = leer_dato_encabezado(encabezados, "nombre");
    if (!texto_nombre) return error(texto_nombre.mensaje());
    Resultado<std::string> nombre = validar_nombre_archivo(*texto_nombre);
    if (!nombre) return error(nombre.mensaje());

    return escribir_atomico(os::unir_ruta(*carpeta, *nombre), *contenido);
}

}  // namespace kelvara
