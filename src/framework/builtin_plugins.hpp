#pragma once
// The framework's built-in command families, one maker each, and their registration
// in the framework's order.
#include "base/resultado.hpp"
#include "framework/plugin.hpp"
#include "framework/plugin_registry.hpp"

namespace kelvara::framework {

Plugin make_path_plugin();
Plugin make_event_plugin();
Plugin make_window_plugin();
Plugin make_webview_plugin();
Plugin make_app_plugin();
Plugin make_resources_plugin();
Plugin make_image_plugin();
Plugin make_menu_plugin();

// Registers path, event, window, webview, app, resources, image and menu, in this
// order. There is no tray family. Fails with the first family that cannot be registered.
Resultado<void> register_builtin_plugins(PluginRegistry& registry);

}  // namespace kelvara::framework
