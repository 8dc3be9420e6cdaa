#pragma once
// The display form of an operating-system error, which follows the host's Spanish prefixes.
#include <string>

namespace kelvara::os {

// The system's description of `codigo` (errno on POSIX), trailing white space removed,
// then " (os error " + codigo + ")". Safe from any thread.
std::string texto_error_sistema(int codigo);

}  // namespace kelvara::os
