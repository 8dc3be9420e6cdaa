#pragma once
#include "framework/invoke.hpp"

namespace kelvara {

// The host's command handler. Moves every command into a task on the pool for blocking work;
// the three folder queries run one at a time per folder, in the order of the calls.
// False, with the request unanswered, for a name outside the command table.
bool despachar_comando(framework::InvokeRequest solicitud);

}  // namespace kelvara
