#pragma once
// What the window and web-view families share: the window a call is about, and
// geometry in physical pixels. Main thread only.
#include <memory>

#include "base/resultado.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/plugin.hpp"

namespace kelvara::framework {

// The window named by the argument `label`, or the calling window when it names none.
// Fails when no open window has that label.
Resultado<std::shared_ptr<Window::Impl>> window_for_call(const PluginCall& call);

}  // namespace kelvara::framework
