#pragma once
#include "framework/invoke.hpp"

namespace kelvara {

// The host's command handler. Runs the three folder queries on the calling (window) thread
// and answers before returning; moves the other commands into detached worker tasks.
// False, with the request unanswered, for a name outside the command table.
bool despachar_comando(framework::InvokeRequest solicitud);

}  // namespace kelvara
