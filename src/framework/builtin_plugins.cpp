#include "framework/builtin_plugins.hpp"

#include <array>

namespace kelvara::framework {

Resultado<void> register_builtin_plugins(PluginRegistry& registry) {
    constexpr std::array<Plugin (*)(), 8> makers{
        &make_path_plugin,      &make_event_plugin, &make_window_plugin, &make_webview_plugin,
        &make_app_plugin,       &make_resources_plugin, &make_image_plugin, &make_menu_plugin,
    };
    for (Plugin (*make)() : makers) {
        Plugin plugin = make();
        std::string key = plugin.key;
        if (Resultado<void> added = registry.add(std::move(plugin)); !added) {
            return error("cannot register the command family " + key + ": " + added.mensaje());
        }
    }
    return {};
}

}  // namespace kelvara::framework
