#include "core/atributos_windows.hpp"

namespace kelvara::windows {

bool es_archivo_listado(std::uint32_t atributos, std::uint32_t etiqueta) {
    if (atributos & atributo_carpeta) return false;
    return !((atributos & atributo_reanalisis) && (etiqueta & etiqueta_sustituto_de_nombre));
}

}  // namespace kelvara::windows
