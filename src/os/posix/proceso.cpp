#include "os/proceso.hpp"

#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "os/error_sistema.hpp"

namespace kelvara::os {
namespace {

struct Trabajo {
    const std::function<void()>* cuerpo;
    std::string nombre;
};

void* correr(void* dato) {
    auto* trabajo = static_cast<Trabajo*>(dato);
    // Linux keeps 15 bytes of a thread's name.
    pthread_setname_np(pthread_self(), trabajo->nombre.substr(0, 15).c_str());
    (*trabajo->cuerpo)();
    return nullptr;
}

}  // namespace

Resultado<void> ejecutar_en_hilo(std::string_view nombre, std::size_t pila, const std::function<void()>& trabajo) {
    pthread_attr_t atributos;
    pthread_attr_init(&atributos);
    int codigo = pthread_attr_setstacksize(&atributos, pila);
    Trabajo datos{&trabajo, std::string(nombre)};
    pthread_t hilo;
    if (codigo == 0) codigo = pthread_create(&hilo, &atributos, &correr, &datos);
    pthread_attr_destroy(&atributos);
    if (codigo != 0) return error(texto_error_sistema(codigo));
    pthread_join(hilo, nullptr);
    return {};
}

void terminar_fatal(std::string_view mensaje) {
    std::string informe(mensaje);
    informe.push_back('\n');
    std::size_t hecho = 0;
    while (hecho < informe.size()) {
        ssize_t n = ::write(STDERR_FILENO, informe.data() + hecho, informe.size() - hecho);
        if (n <= 0) break;
        hecho += static_cast<std::size_t>(n);
    }
    std::abort();
}

}  // namespace kelvara::os
