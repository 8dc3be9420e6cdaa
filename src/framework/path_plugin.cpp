// The path family: string helpers on POSIX paths and the system's folders.
#include <glib.h>

#include "framework/app.hpp"
#include "framework/builtin_plugins.hpp"
#include "framework/path_rules.hpp"
#include "framework/plugin_args.hpp"

namespace kelvara::framework {
namespace {

// GLib owns the returned string, so it is copied and never freed here. A folder that is not set up
// comes back null and becomes nullopt, which paths::resolve_directory later reports as missing.
std::optional<std::string> special_folder(GUserDirectory which) {
    const char* folder = g_get_user_special_dir(which);
    if (!folder || !*folder) return std::nullopt;
    return std::string(folder);
}

// The values are matched by position, so their order must follow the fields of SystemFolders; two
// swapped folders would still compile.
paths::SystemFolders system_folders() {
    return paths::SystemFolders{
        g_get_home_dir(),
        g_get_user_data_dir(),
        g_get_user_config_dir(),
        g_get_user_cache_dir(),
        g_get_tmp_dir(),
        special_folder(G_USER_DIRECTORY_DOCUMENTS),
        special_folder(G_USER_DIRECTORY_DOWNLOAD),
        special_folder(G_USER_DIRECTORY_PICTURES),
        special_folder(G_USER_DIRECTORY_DESKTOP),
    };
}

std::string current_folder() {
    // Unlike the folder getters above, g_get_current_dir hands over a newly allocated string, so
    // it is copied and then released with g_free.
    gchar* cwd = g_get_current_dir();
    std::string out = cwd ? cwd : "/";
    g_free(cwd);
    return out;
}

// A helper on the one argument `path`.
template <typename Rule>
PluginCommand on_path(Rule rule) {
    // The rule is copied into the command, which outlives this function. Its result may be of any
    // type that resolve accepts: dirname yields a string, is_absolute a flag.
    return [rule](PluginCall& call) {
        Resultado<std::string> path = string_arg(call, "path");
        if (!path) return call.responder.reject(path.mensaje());
        call.responder.resolve(rule(*path));
    };
}

void basename_command(PluginCall& call) {
    Resultado<std::string> path = string_arg(call, "path");
    if (!path) return call.responder.reject(path.mensaje());
    Resultado<std::optional<std::string>> ext = optional_string_arg(call, "ext");
    if (!ext) return call.responder.reject(ext.mensaje());
    // A missing `ext` is passed on as an empty one, which paths::basename takes as nothing to
    // strip.
    call.responder.resolve(paths::basename(*path, ext->value_or("")));
}

void join_command(PluginCall& call) {
    Resultado<std::vector<std::string>> parts = strings_arg(call, "paths");
    if (!parts) return call.responder.reject(parts.mensaje());
    call.responder.resolve(paths::join(*parts));
}

void resolve_command(PluginCall& call) {
    Resultado<std::vector<std::string>> parts = strings_arg(call, "paths");
    if (!parts) return call.responder.reject(parts.mensaje());
    // The working directory is read on each call, so the result follows the process if it changes
    // folder.
    call.responder.resolve(paths::resolve(*parts, current_folder()));
}

void resolve_directory_command(PluginCall& call) {
    Resultado<std::string> directory = string_arg(call, "directory");
    if (!directory) return call.responder.reject(directory.mensaje());
    Resultado<std::optional<std::string>> relative = optional_string_arg(call, "path");
    if (!relative) return call.responder.reject(relative.mensaje());
    // The folders are gathered anew for each call. `answer` receives the whole Resultado, so an
    // unknown directory name reaches the page as an error from the path rules.
    answer(call, paths::resolve_directory(system_folders(), call.app.context().config.identifier, *directory,
                                               relative->value_or("")));
}

}  // namespace

Plugin make_path_plugin() {
    Plugin plugin{"path", {}};
    plugin.commands.emplace("basename", &basename_command);
    plugin.commands.emplace("dirname", on_path([](const std::string& p) { return paths::dirname(p); }));
    plugin.commands.emplace("extname", on_path([](const std::string& p) { return paths::extname(p); }));
    plugin.commands.emplace("is_absolute", on_path([](const std::string& p) { return paths::is_absolute(p); }));
    plugin.commands.emplace("join", &join_command);
    plugin.commands.emplace("normalize", on_path([](const std::string& p) { return paths::normalize(p); }));
    plugin.commands.emplace("resolve", &resolve_command);
    plugin.commands.emplace("resolve_directory", &resolve_directory_command);
    return plugin;
}

}  // namespace kelvara::framework
