// The window family: the queries the page may make of a window, as GTK reports them,
// in physical pixels (GTK's own pixels times the scale factor).
#include <gtk/gtk.h>

#include <cctype>
#include <string>

#include "framework/builtin_plugins.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window_queries.impl.hpp"
#include "framework/plugin_args.hpp"

namespace kelvara::framework {
namespace {

using json = nlohmann::json;

json position(int x, int y) { return {{"x", x}, {"y", y}}; }
json size(int width, int height) { return {{"width", width}, {"height", height}}; }

int scale_of(GtkWindow* window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window)); }

json monitor_record(GdkMonitor* monitor) {
    if (!monitor) return nullptr;
    const int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle area;
    GdkRectangle work;
    gdk_monitor_get_geometry(monitor, &area);
    gdk_monitor_get_workarea(monitor, &work);
    const char* model = gdk_monitor_get_model(monitor);
    return {{"name", model ? json(model) : json(nullptr)},
            {"position", position(area.x * scale, area.y * scale)},
            {"size", size(area.width * scale, area.height * scale)},
            {"scaleFactor", scale},
            {"workArea",
             {{"position", position(work.x * scale, work.y * scale)},
              {"size", size(work.width * scale, work.height * scale)}}}};
}

GdkWindowState state_of(GtkWindow* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    return gdk ? gdk_window_get_state(gdk) : GdkWindowState{};
}

// A query of the window the call names.
using Query = json (*)(GtkWindow* window);

PluginCommand on_window(Query query) {
    return [query](PluginCall& call) {
        Resultado<std::shared_ptr<Window::Impl>> window = window_for_call(call);
        if (!window) return call.responder.reject(window.mensaje());
        call.responder.resolve(query((*window)->gtk_window));
    };
}

json inner_position(GtkWindow* window) {
    const int scale = scale_of(window);
    int x = 0;
    int y = 0;
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window))) {
        gdk_window_get_origin(gdk, &x, &y);
    } else {
        gtk_window_get_position(window, &x, &y);
    }
    return position(x * scale, y * scale);
}

json outer_position(GtkWindow* window) {
    const int scale = scale_of(window);
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    if (!gdk) return inner_position(window);
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk, &frame);
    return position(frame.x * scale, frame.y * scale);
}

json inner_size(GtkWindow* window) {
    const int scale = scale_of(window);
    if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window))) {
        return size(gdk_window_get_width(gdk) * scale, gdk_window_get_height(gdk) * scale);
    }
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    return size(width * scale, height * scale);
}

json outer_size(GtkWindow* window) {
    const int scale = scale_of(window);
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    if (!gdk) return inner_size(window);
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk, &frame);
    return size(frame.width * scale, frame.height * scale);
}

json current_monitor(GtkWindow* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    return monitor_record(gdk ? gdk_display_get_monitor_at_window(display, gdk) : nullptr);
}

json primary_monitor(GtkWindow* window) {
    return monitor_record(gdk_display_get_primary_monitor(gtk_widget_get_display(GTK_WIDGET(window))));
}

json available_monitors(GtkWindow* window) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    json all = json::array();
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
        all.push_back(monitor_record(gdk_display_get_monitor(display, i)));
    }
    return all;
}

json cursor_position(GtkWindow* window) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    int x = 0;
    int y = 0;
    if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
    const int scale = scale_of(window);
    return position(x * scale, y * scale);
}

bool ends_with_dark(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.ends_with("-dark") || name.ends_with(":dark");
}

json theme(GtkWindow*) {
    GtkSettings* settings = gtk_settings_get_default();
    gboolean prefer_dark = FALSE;
    gchar* name = nullptr;
    if (settings) g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &name, nullptr);
    const bool dark = prefer_dark || (name && ends_with_dark(name));
    g_free(name);
    return dark ? "dark" : "light";
}

void get_all_windows(PluginCall& call) {
    json labels = json::array();
    for (const auto& [label, window] : call.app.impl().windows) {
        if (window->alive()) labels.push_back(label);
    }
    call.responder.resolve(labels);
}

void monitor_from_point(PluginCall& call) {
    Resultado<std::shared_ptr<Window::Impl>> window = window_for_call(call);
    if (!window) return call.responder.reject(window.mensaje());
    Resultado<double> x = number_arg(call, "x");
    if (!x) return call.responder.reject(x.mensaje());
    Resultado<double> y = number_arg(call, "y");
    if (!y) return call.responder.reject(y.mensaje());
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET((*window)->gtk_window));
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        const int scale = gdk_monitor_get_scale_factor(monitor);
        GdkRectangle area;
        gdk_monitor_get_geometry(monitor, &area);
        const double left = double(area.x) * scale;
        const double top = double(area.y) * scale;
        if (*x >= left && *x < left + double(area.width) * scale && *y >= top && *y < top + double(area.height) * scale) {
            return call.responder.resolve(monitor_record(monitor));
        }
    }
    call.responder.resolve(nullptr);
}

void internal_toggle_maximize(PluginCall& call) {
    Resultado<std::shared_ptr<Window::Impl>> window = window_for_call(call);
    if (!window) return call.responder.reject(window.mensaje());
    toggle_maximized((*window)->gtk_window);
    call.responder.resolve(nullptr);
}

PluginCommand elsewhere(std::string platform) {
    return [platform](PluginCall& call) {
        call.responder.reject(call.command + " is available only on " + platform);
    };
}

}  // namespace

void toggle_maximized(GtkWindow* window) {
    if (!gtk_window_get_resizable(window)) return;
    if (gtk_window_is_maximized(window)) {
        gtk_window_unmaximize(window);
    } else {
        gtk_window_maximize(window);
    }
}

Resultado<std::shared_ptr<Window::Impl>> window_for_call(const PluginCall& call) {
    Resultado<std::optional<std::string>> named = optional_string_arg(call, "label");
    if (!named) return error(named.mensaje());
    const std::string& label = named->has_value() ? **named : call.sender.window_label;
    auto& windows = call.app.impl().windows;
    auto found = windows.find(label);
    if (found == windows.end() || !found->second->alive()) return error("window not found: " + label);
    return found->second;
}

Plugin make_window_plugin() {
    Plugin plugin{"window", {}};
    auto& c = plugin.commands;
    c.emplace("activity_name", elsewhere("Android"));
    c.emplace("available_monitors", on_window(&available_monitors));
    c.emplace("current_monitor", on_window(&current_monitor));
    c.emplace("cursor_position", on_window(&cursor_position));
    c.emplace("get_all_windows", &get_all_windows);
    c.emplace("inner_position", on_window(&inner_position));
    c.emplace("inner_size", on_window(&inner_size));
    c.emplace("internal_toggle_maximize", &internal_toggle_maximize);
    c.emplace("is_always_on_top",
              on_window([](GtkWindow* w) -> json { return (state_of(w) & GDK_WINDOW_STATE_ABOVE) != 0; }));
    c.emplace("is_closable", on_window([](GtkWindow* w) -> json { return gtk_window_get_deletable(w) != FALSE; }));
    c.emplace("is_decorated", on_window([](GtkWindow* w) -> json { return gtk_window_get_decorated(w) != FALSE; }));
    c.emplace("is_enabled",
              on_window([](GtkWindow* w) -> json { return gtk_widget_is_sensitive(GTK_WIDGET(w)) != FALSE; }));
    c.emplace("is_focused", on_window([](GtkWindow* w) -> json { return gtk_window_is_active(w) != FALSE; }));
    c.emplace("is_fullscreen",
              on_window([](GtkWindow* w) -> json { return (state_of(w) & GDK_WINDOW_STATE_FULLSCREEN) != 0; }));
    // GTK lets the user maximise exactly the windows it lets them resize.
    c.emplace("is_maximizable", on_window([](GtkWindow* w) -> json { return gtk_window_get_resizable(w) != FALSE; }));
    c.emplace("is_maximized", on_window([](GtkWindow* w) -> json { return gtk_window_is_maximized(w) != FALSE; }));
    // GTK offers no way to take minimising away from a window.
    c.emplace("is_minimizable", on_window([](GtkWindow*) -> json { return true; }));
    c.emplace("is_minimized",
              on_window([](GtkWindow* w) -> json { return (state_of(w) & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
    c.emplace("is_resizable", on_window([](GtkWindow* w) -> json { return gtk_window_get_resizable(w) != FALSE; }));
    c.emplace("is_visible",
              on_window([](GtkWindow* w) -> json { return gtk_widget_is_visible(GTK_WIDGET(w)) != FALSE; }));
    c.emplace("monitor_from_point", &monitor_from_point);
    c.emplace("outer_position", on_window(&outer_position));
    c.emplace("outer_size", on_window(&outer_size));
    c.emplace("primary_monitor", on_window(&primary_monitor));
    c.emplace("scale_factor", on_window([](GtkWindow* w) -> json { return scale_of(w); }));
    c.emplace("scene_identifier", elsewhere("iOS"));
    c.emplace("theme", on_window(&theme));
    c.emplace("title", on_window([](GtkWindow* w) -> json {
                  const char* title = gtk_window_get_title(w);
                  return title ? title : "";
              }));
    return plugin;
}

}  // namespace kelvara::framework
