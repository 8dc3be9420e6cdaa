/*
 * Keeps the command families in a vector and routes a call to its command by family key, then by
 * command name. Permission is not checked here, so a call must have been admitted before dispatch
 * sees it.
 */
#include "framework/plugin_registry.hpp"

#include <utility>

#include "framework/bridge_rules.hpp"
#include "framework/permissions.hpp"

namespace kelvara::framework {

// Both checks come before the move, while the key is still readable. Adding may reallocate the
// vector and invalidate pointers that family() gave out, so registration has to be finished before
// they are kept.
Resultado<void> PluginRegistry::add(Plugin plugin) {
    if (plugin.key.empty()) return error("a command family needs a key");
    if (family(plugin.key)) return error("the command family " + plugin.key + " is already registered");
    plugins_.push_back(std::move(plugin));
    return {};
}

const Plugin* PluginRegistry::family(std::string_view key) const {
    for (const Plugin& plugin : plugins_) {
        if (plugin.key == key) return &plugin;
    }
    return nullptr;
}

std::vector<std::string> PluginRegistry::order() const {
    std::vector<std::string> keys;
    for (const Plugin& plugin : plugins_) keys.push_back(plugin.key);
    return keys;
}

// Rejects the call itself when the lookup fails; otherwise answering is left to the command, which
// may do it after this returns.
void PluginRegistry::dispatch(PluginCall& call) const {
    const Plugin* plugin = family(call.family);
    if (!plugin) return call.responder.reject(family_unavailable_message(call.family));
    auto command = plugin->commands.find(call.command);
    if (command == plugin->commands.end()) {
        return call.responder.reject(not_found_message(command_key(call.family, call.command)));
    }
    command->second(call);
}

std::string family_unavailable_message(std::string_view family) {
    return "the " + std::string(family) + " command family is not available on this platform";
}

}  // namespace kelvara::framework
