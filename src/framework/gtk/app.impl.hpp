#pragma once
// The running application's private state: GTK objects, windows and web contexts.
// Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/app.hpp"
#include "framework/event_hub.hpp"
#include "framework/menu_model.hpp"
#include "framework/plugin_registry.hpp"
#include "framework/resources.hpp"
#include "framework/window.hpp"

namespace kelvara::framework {

struct App::Impl {
    Context context;
    SetupFn setup = nullptr;
    InvokeHandler handler = nullptr;
    GtkApplication* gtk_app = nullptr;
    App* running = nullptr;  // the App whose run() owns the loop
    std::optional<std::string> data_directory;  // the builder's
    std::string primary_label;                  // the set-up's window, presented on a second start
    int exit_code = 0;                          // when not the loop's own
    PluginRegistry plugins;  // the built-in command families, filled by build()
    EventHub events;         // the pages' event listeners
    // The command authority's rule; replaced only by the bridge benchmark, to time the
    // bridge without it.
    bool (*admit)(const PermissionTable& table, std::string_view name, const Caller& caller) = &admits;

    std::map<std::string, std::shared_ptr<Window::Impl>> windows;  // by label
    std::unordered_map<WebKitWebView*, std::weak_ptr<Window::Impl>> views;

    ResourceTable resources;
    // Set by the menu family: the menu bar every window shows, and whether a redraw of
    // the shown menus is already queued.
    std::shared_ptr<MenuEntry> app_menu;
    bool menus_redraw_queued = false;

    WebKitUserContentManager* content_manager = nullptr;
    std::map<std::string, WebKitWebContext*> web_contexts;  // by data folder

    // The folder where web views with `data_directory` (absent: the per-user default) keep
    // their data, as the web context names it.
    std::string data_folder_for(const std::optional<std::string>& data_directory) const;

    // The web context keeping its data in `data_directory`, or in the per-user
    // default folder; one per folder, so two web views never open one store twice.
    // Fails when the folder cannot be made.
    Resultado<WebKitWebContext*> web_context_for(const std::optional<std::string>& data_directory);
    // The web context already made for that folder, or null.
    WebKitWebContext* existing_web_context(const std::optional<std::string>& data_directory) const;

    WebKitUserContentManager* user_content();

    std::shared_ptr<Window::Impl> window_of(WebKitWebView* view) const;
};

}  // namespace kelvara::framework
