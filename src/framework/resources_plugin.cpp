/*
 * Builds the plugin whose `close` command reads `rid` from the call's arguments and drops that id
 * from the application's resource table, answering null.
 */
#include "framework/app.hpp"
#include "framework/builtin_plugins.hpp"
#include "framework/permissions.hpp"
#include "framework/plugin_args.hpp"

namespace kelvara::framework {

// close {rid} → null.
Plugin make_resources_plugin() {
    Plugin plugin{"resources", {}};
    plugin.commands.emplace("close", answering([](PluginCall& call) -> Resultado<nlohmann::json> {
        Resultado<const nlohmann::json*> args = args_object(call);
        if (!args) return error(args.mensaje());
        Resultado<ResourceId> rid = id_arg(call, **args, "rid");
        if (!rid) return error(rid.mensaje());
        // A second close of the same id fails here: the table no longer holds it, and its message
        // becomes the command's error.
        if (Resultado<void> closed = call.app.resources().close(*rid); !closed) return error(closed.mensaje());
        return nlohmann::json(nullptr);
    }));
    return plugin;
}

}  // namespace kelvara::framework
