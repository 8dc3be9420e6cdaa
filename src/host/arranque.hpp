#pragma once

namespace kelvara {

// The program's whole start-up and run; ends the process and never returns. Main thread.
[[noreturn]] void iniciar_aplicacion();

}  // namespace kelvara
