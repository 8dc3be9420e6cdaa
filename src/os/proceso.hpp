#pragma once
// Process-level operations: the start-up thread and the fast-fail exit.
#include <cstddef>
#include <functional>
#include <string_view>

#include "base/resultado.hpp"

namespace kelvara::os {

// Runs `trabajo` on a new thread with that name and stack size and waits for it.
// Fails with the system's text when the thread cannot be created.
Resultado<void> ejecutar_en_hilo(std::string_view nombre, std::size_t pila, const std::function<void()>& trabajo);

// Writes one report to standard error and ends the process at once, with no clean-up.
// Safe from any thread.
[[noreturn]] void terminar_fatal(std::string_view mensaje);

}  // namespace kelvara::os
