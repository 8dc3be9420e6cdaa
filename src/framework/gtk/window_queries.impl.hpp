#pragma once
// What the window, web-view and menu families share: the window a call is about, and
// geometry in physical pixels. Main thread only.
#include <memory>

#include "base/resultado.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/plugin.hpp"

namespace kelvara::framework {

// The window named by the argument `label`, or the calling window when it names none.
// Fails when no open window has that label.
Resultado<std::shared_ptr<Window::Impl>> window_for_call(const PluginCall& call);

// Maximises or restores the window, as its title bar's button does: only a window the user
// may resize.
void toggle_maximized(GtkWindow* window);

}  // namespace kelvara::framework
