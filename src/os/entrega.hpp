#pragma once
// What the PDF hand-over needs of the system: the user's temporary folder and its clean-up.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/resultado.hpp"

namespace kelvara::os {

// The value of an environment variable, or nothing when it is unset.
std::optional<std::string> variable_entorno(const char* nombre);

// The temporary folder the system reports for the current user.
std::string carpeta_temporal();

// Creates the folder, with any missing parents, for the current user alone. An existing
// folder is used when it is the user's own (it is then closed to others); one of another
// user, or a link, is refused. Fails with the system's text.
Resultado<void> crear_carpeta_privada(const std::string& ruta);

// Deletes, as files, the folder's own entries whose last-write time `vencida` judges stale.
// Folders are never removed; a listing or deletion that fails is passed over silently.
void borrar_entradas_vencidas(const std::string& carpeta,
                              const std::function<bool(std::chrono::system_clock::time_point)>& vencida);

}  // namespace kelvara::os
