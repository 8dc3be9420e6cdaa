// The application family: what the page may know of the application itself.
#include <glib.h>

#include <cstdlib>
#include <string>

#include "framework/app.hpp"
#include "framework/builtin_plugins.hpp"
#include "framework/bundle_type.hpp"
#include "framework/plugin_args.hpp"

namespace kelvara::framework {
namespace {

std::string file_text(const std::string& path) {
    gchar* contents = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &size, nullptr)) return "";
    std::string out(contents, size);
    g_free(contents);
    return out;
}

InstallFacts install_facts(const std::string& package) {
    InstallFacts facts;
    gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
    if (exe) facts.executable = exe;
    g_free(exe);
    if (const char* appimage = std::getenv("APPIMAGE")) facts.appimage = appimage;
    if (!package.empty() && package.find('/') == std::string::npos) {
        facts.dpkg_list = file_text("/var/lib/dpkg/info/" + package + ".list");
    }
    return facts;
}

PluginCommand answer(nlohmann::json (*value)(const Context&)) {
    return [value](PluginCall& call) { call.responder.resolve(value(call.app.context())); };
}

// No app-level event exists on this platform, so every name is unknown.
void listener_command(PluginCall& call) {
    Resultado<std::string> event = string_arg(call, "event");
    if (!event) return call.responder.reject(event.mensaje());
    call.responder.reject("unknown app event " + *event + ": this platform has no app-level events");
}

}  // namespace

Plugin make_app_plugin() {
    Plugin plugin{"app", {}};
    plugin.commands.emplace("name", answer([](const Context& c) { return nlohmann::json(c.config.product_name); }));
    plugin.commands.emplace("version", answer([](const Context& c) { return nlohmann::json(c.config.version); }));
    plugin.commands.emplace("identifier",
                            answer([](const Context& c) { return nlohmann::json(c.config.identifier); }));
    plugin.commands.emplace("framework_version",
                            answer([](const Context&) { return nlohmann::json(KELVARA_FRAMEWORK_VERSION); }));
    plugin.commands.emplace("bundle_type", answer([](const Context& c) {
                                std::optional<std::string> type = bundle_type(install_facts(c.package_info.crate_name));
                                return type ? nlohmann::json(*type) : nlohmann::json(nullptr);
                            }));
    plugin.commands.emplace("supports_multiple_windows", answer([](const Context&) { return nlohmann::json(true); }));
    plugin.commands.emplace("register_listener", &listener_command);
    plugin.commands.emplace("remove_listener", &listener_command);
    return plugin;
}

}  // namespace kelvara::framework
