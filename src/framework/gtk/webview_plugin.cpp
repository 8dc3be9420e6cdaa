// The web-view family: each window holds one web view, labelled as its window.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "framework/builtin_plugins.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window_queries.impl.hpp"

namespace kelvara::framework {
namespace {

using json = nlohmann::json;

// A non-null value under this key on the inspector object means open, so each view's inspector
// carries its own state.
constexpr const char* inspector_open_key = "kelvara-inspector-open";

void get_all_webviews(PluginCall& call) {
    // Starting from an explicit array makes the answer an empty list, not null, when no window is
    // alive.
    json all = json::array();
    for (const auto& [label, window] : call.app.impl().windows) {
        if (window->alive()) all.push_back({{"label", label}, {"windowLabel", label}});
    }
    call.responder.resolve(all);
}

// A query of the web view the call names (argument `label`, or the caller's own).
template <typename Query>
PluginCommand on_view(Query query) {
    // The returned command owns a copy of the query. A window that cannot be resolved rejects the
    // call before the query runs, and the local shared pointer keeps the window's state alive
    // while it does.
    return [query](PluginCall& call) {
        Resultado<std::shared_ptr<Window::Impl>> window = window_for_call(call);
        if (!window) return call.responder.reject(window.mensaje());
        call.responder.resolve(query(**window));
    };
}

json webview_position(const Window::Impl& window) {
    GtkWidget* view = GTK_WIDGET(window.view);
    const int scale = gtk_widget_get_scale_factor(view);
    int x = 0;
    int y = 0;
    // Maps the view's top-left corner into the window's coordinates, so the result is relative to
    // the window, not the screen. A menu bar 30 units high at scale 2 gives y = 60.
    gtk_widget_translate_coordinates(view, GTK_WIDGET(window.gtk_window), 0, 0, &x, &y);
    return {{"x", x * scale}, {"y", y * scale}};
}

json webview_size(const Window::Impl& window) {
    GtkWidget* view = GTK_WIDGET(window.view);
    const int scale = gtk_widget_get_scale_factor(view);
    // GTK allocations are in logical units; multiplying gives device pixels, so 800 by 600 at
    // scale 2 is reported as 1600 by 1200.
    return {{"width", gtk_widget_get_allocated_width(view) * scale},
            {"height", gtk_widget_get_allocated_height(view) * scale}};
}

// Also covers the user closing the inspector by hand; with the mark left set, the next toggle
// would close instead of open.
void on_inspector_closed(WebKitWebInspector* inspector, gpointer) {
    g_object_set_data(G_OBJECT(inspector), inspector_open_key, nullptr);
}

// Opens the WebKit inspector, or closes it when it is open.
json toggle_devtools(const Window::Impl& window) {
    WebKitSettings* settings = webkit_web_view_get_settings(window.view);
    // WebKit offers the inspector only with developer extras enabled, so they are switched on at
    // first use.
    if (!webkit_settings_get_enable_developer_extras(settings)) webkit_settings_set_enable_developer_extras(settings, TRUE);
    WebKitWebInspector* inspector = webkit_web_view_get_inspector(window.view);
    if (g_object_get_data(G_OBJECT(inspector), inspector_open_key)) {
        webkit_web_inspector_close(inspector);
        g_object_set_data(G_OBJECT(inspector), inspector_open_key, nullptr);
    } else {
        // The search keeps the handler to one per inspector; otherwise every reopening would
        // connect another.
        if (!g_signal_handler_find(inspector, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                   reinterpret_cast<gpointer>(&on_inspector_closed), nullptr)) {
            g_signal_connect(inspector, "closed", G_CALLBACK(on_inspector_closed), nullptr);
        }
        webkit_web_inspector_show(inspector);
        g_object_set_data(G_OBJECT(inspector), inspector_open_key, GINT_TO_POINTER(1));
    }
    // Becomes JSON null, so the caller's promise resolves without a value.
    return nullptr;
}

}  // namespace

Plugin make_webview_plugin() {
    Plugin plugin{"webview", {}};
    // Stored directly because it covers all windows; the others go through on_view, which finds
    // their window first.
    plugin.commands.emplace("get_all_webviews", &get_all_webviews);
    plugin.commands.emplace("internal_toggle_devtools", on_view(&toggle_devtools));
    plugin.commands.emplace("webview_position", on_view(&webview_position));
    plugin.commands.emplace("webview_size", on_view(&webview_size));
    return plugin;
}

}  // namespace kelvara::framework
