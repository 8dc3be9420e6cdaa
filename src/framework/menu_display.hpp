#pragma once
// Showing menus of the model in windows; each backend implements these. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "framework/menu_model.hpp"
#include "framework/window.hpp"

namespace kelvara::framework {

class App;

// The event that choosing an item sends to the page of the window it was chosen in,
// with {id, rid, window} and, for a check item, its new "checked" state.
inline constexpr std::string_view menu_event_name = "menu-event";

// A menu bar above the web view of the window `label`. Fails when there is no such window.
Resultado<void> show_window_menu(App& app, const std::string& label, std::shared_ptr<MenuEntry> menu);

// The same menu bar on every window, and on every window opened later.
void show_app_menu(App& app, std::shared_ptr<MenuEntry> menu);

// `menu` as a context menu over the web view of the window `label`, at `position`
// (logical pixels from the web view's top-left corner) or at the pointer.
Resultado<void> popup_menu(App& app, const std::string& label, std::shared_ptr<MenuEntry> menu,
                           std::optional<LogicalPosition> position);

// Redraws the shown menus after the model has changed; once, after the current call.
void menus_changed(App& app);

}  // namespace kelvara::framework
