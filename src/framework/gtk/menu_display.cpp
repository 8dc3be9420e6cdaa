#include "framework/menu_display.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/events.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/gtk/window_queries.impl.hpp"

namespace kelvara::framework {
namespace {

// What an item widget needs when it is chosen: the model entry (which may have been
// closed and dropped meanwhile) and the window it was chosen in.
struct ItemLink {
    App::Impl* app;
    std::weak_ptr<MenuEntry> entry;
    std::string window_label;
};

void free_link(gpointer data, GClosure*) { delete static_cast<ItemLink*>(data); }

void run_action(App::Impl& app, MenuAction action, const std::string& label) {
    auto found = app.windows.find(label);
    std::shared_ptr<Window::Impl> window = found == app.windows.end() ? nullptr : found->second;
    auto edit = [&](const char* command) {
        if (window && window->view) webkit_web_view_execute_editing_command(window->view, command);
    };
    switch (action) {
        case MenuAction::close_window:
            if (window && window->gtk_window) gtk_window_close(window->gtk_window);
            break;
        case MenuAction::quit: {
            // As if the user closed each window; the application ends with the last.
            std::vector<GtkWindow*> all;
            for (const auto& [name, each] : app.windows) {
                if (each->gtk_window) all.push_back(each->gtk_window);
            }
            for (GtkWindow* each : all) gtk_window_close(each);
            break;
        }
        case MenuAction::undo: edit(WEBKIT_EDITING_COMMAND_UNDO); break;
        case MenuAction::redo: edit(WEBKIT_EDITING_COMMAND_REDO); break;
        case MenuAction::cut: edit(WEBKIT_EDITING_COMMAND_CUT); break;
        case MenuAction::copy: edit(WEBKIT_EDITING_COMMAND_COPY); break;
        case MenuAction::paste: edit(WEBKIT_EDITING_COMMAND_PASTE); break;
        case MenuAction::select_all: edit(WEBKIT_EDITING_COMMAND_SELECT_ALL); break;
        case MenuAction::minimize:
            if (window && window->gtk_window) gtk_window_iconify(window->gtk_window);
            break;
        case MenuAction::maximize:
            if (window && window->gtk_window) toggle_maximized(window->gtk_window);
            break;
        case MenuAction::about:
            gtk_show_about_dialog(window ? window->gtk_window : nullptr, "program-name",
                                  app.context.config.product_name.c_str(), "version",
                                  app.context.config.version.c_str(), nullptr);
            break;
    }
}

void on_item_activate(GtkMenuItem* widget, gpointer data) {
    auto* link = static_cast<ItemLink*>(data);
    std::shared_ptr<MenuEntry> entry = link->entry.lock();
    App::Impl& app = *link->app;
    if (!entry || !app.running) return;
    if (std::optional<MenuAction> action = entry->action()) {
        run_action(app, *action, link->window_label);
        return;
    }
    nlohmann::json payload{{"id", entry->id()}, {"window", link->window_label}};
    if (entry->kind() == MenuKind::check) {
        entry->toggle();
        // GTK flipped this widget already; the model decides, and the other places
        // the item shows follow it.
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), *entry->is_checked());
        payload["checked"] = *entry->is_checked();
        menus_changed(*app.running);
    }
    payload["rid"] = app.resources.add(entry);
    emit_event(*app.running, menu_event_name, payload, link->window_label);
}

GdkPixbuf* icon_pixbuf(const Image& image) {
    auto* pixels = new std::vector<std::uint8_t>(image.rgba);
    GdkPixbuf* full = gdk_pixbuf_new_from_data(
        pixels->data(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(image.width), static_cast<int>(image.height),
        static_cast<int>(image.width * 4), [](guchar*, gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); },
        pixels);
    int size = 16;
    gtk_icon_size_lookup(GTK_ICON_SIZE_MENU, &size, nullptr);
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(full, size, size, GDK_INTERP_BILINEAR);
    g_object_unref(full);
    return scaled;
}

struct DrawContext {
    App::Impl* app;
    std::string window_label;
    GtkAccelGroup* keys;  // null in popups
};

void fill(GtkMenuShell* shell, const MenuEntry& container, const DrawContext& draw);

GtkWidget* draw_entry(const std::shared_ptr<MenuEntry>& entry, const DrawContext& draw) {
    GtkWidget* widget = nullptr;
    switch (entry->kind()) {
        case MenuKind::separator:
            return gtk_separator_menu_item_new();
        case MenuKind::submenu:
        case MenuKind::menu: {
            widget = gtk_menu_item_new_with_label(entry->text() ? entry->text()->c_str() : "");
            GtkWidget* submenu = gtk_menu_new();
            if (draw.keys) gtk_menu_set_accel_group(GTK_MENU(submenu), draw.keys);
            fill(GTK_MENU_SHELL(submenu), *entry, draw);
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
            break;
        }
        case MenuKind::check:
        case MenuKind::normal:
        case MenuKind::predefined: {
            if (entry->kind() == MenuKind::check) {
                widget = gtk_check_menu_item_new();
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), *entry->is_checked());
            } else {
                widget = gtk_menu_item_new();
            }
            GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
            if (entry->icon()) {
                GdkPixbuf* pixbuf = icon_pixbuf(entry->icon()->image());
                gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_pixbuf(pixbuf), FALSE, FALSE, 0);
                g_object_unref(pixbuf);
            }
            GtkWidget* label = gtk_accel_label_new(entry->text() ? entry->text()->c_str() : "");
            gtk_label_set_xalign(GTK_LABEL(label), 0.0F);
            gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), widget);
            gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
            gtk_container_add(GTK_CONTAINER(widget), row);
            if (const auto& key = entry->accelerator()) {
                guint keyval = gdk_keyval_from_name(key->key.c_str());
                auto mods = static_cast<GdkModifierType>((key->control ? GDK_CONTROL_MASK : 0) |
                                                         (key->shift ? GDK_SHIFT_MASK : 0) |
                                                         (key->alt ? GDK_MOD1_MASK : 0) |
                                                         (key->super ? GDK_SUPER_MASK : 0));
                if (keyval != GDK_KEY_VoidSymbol) {
                    if (draw.keys) {
                        gtk_widget_add_accelerator(widget, "activate", draw.keys, keyval, mods, GTK_ACCEL_VISIBLE);
                    } else {
                        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), keyval, mods);
                    }
                }
            }
            g_signal_connect_data(widget, "activate", G_CALLBACK(on_item_activate),
                                  new ItemLink{draw.app, entry, draw.window_label}, free_link, GConnectFlags{});
            break;
        }
    }
    Resultado<bool> enabled = entry->is_enabled();
    gtk_widget_set_sensitive(widget, enabled ? *enabled : TRUE);
    return widget;
}

void fill(GtkMenuShell* shell, const MenuEntry& container, const DrawContext& draw) {
    for (const auto& item : container.items()) gtk_menu_shell_append(shell, draw_entry(item, draw));
}

std::shared_ptr<Window::Impl> live_window(App::Impl& app, const std::string& label) {
    auto found = app.windows.find(label);
    if (found == app.windows.end() || !found->second->alive() || !found->second->content) return nullptr;
    return found->second;
}

void draw_menu_bar(Window::Impl& window) {
    if (window.menu_bar) gtk_widget_destroy(std::exchange(window.menu_bar, nullptr));
    if (window.menu_keys) {
        gtk_window_remove_accel_group(window.gtk_window, window.menu_keys);
        g_object_unref(std::exchange(window.menu_keys, nullptr));
    }
    if (!window.menu) return;
    window.menu_keys = gtk_accel_group_new();
    gtk_window_add_accel_group(window.gtk_window, window.menu_keys);
    GtkWidget* bar = gtk_menu_bar_new();
    fill(GTK_MENU_SHELL(bar), *window.menu, DrawContext{window.app, window.label, window.menu_keys});
    gtk_box_pack_start(GTK_BOX(window.content), bar, FALSE, FALSE, 0);
    gtk_widget_show_all(bar);
    window.menu_bar = bar;
}

gboolean redraw(gpointer data) {
    auto* app = static_cast<App::Impl*>(data);
    app->menus_redraw_queued = false;
    for (const auto& [label, window] : app->windows) {
        if (window->alive() && window->content && window->menu) draw_menu_bar(*window);
    }
    return G_SOURCE_REMOVE;
}

// Destroyed after the item's own activation has run, which comes after the popup closes.
void on_popup_done(GtkMenuShell* menu, gpointer) {
    g_idle_add(
        [](gpointer data) {
            gtk_widget_destroy(GTK_WIDGET(data));
            g_object_unref(data);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(menu));
}

}  // namespace

Resultado<void> show_window_menu(App& app, const std::string& label, std::shared_ptr<MenuEntry> menu) {
    std::shared_ptr<Window::Impl> window = live_window(app.impl(), label);
    if (!window) return error("no window has the label " + label);
    window->menu = std::move(menu);
    draw_menu_bar(*window);
    return {};
}

void show_app_menu(App& app, std::shared_ptr<MenuEntry> menu) {
    app.impl().app_menu = menu;
    for (const auto& [label, window] : app.impl().windows) {
        if (window->alive() && window->content) (void)show_window_menu(app, label, menu);
    }
}

Resultado<void> popup_menu(App& app, const std::string& label, std::shared_ptr<MenuEntry> menu,
                           std::optional<LogicalPosition> position) {
    std::shared_ptr<Window::Impl> window = live_window(app.impl(), label);
    if (!window) return error("no window has the label " + label);
    GtkWidget* view = GTK_WIDGET(window->view);
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window->gtk_window));
    if (!surface || !gtk_widget_get_realized(view)) return error("window " + label + " is not shown yet");

    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(surface));
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    int x = 0;
    int y = 0;
    if (position) {
        if (!gtk_widget_translate_coordinates(view, GTK_WIDGET(window->gtk_window),
                                              static_cast<int>(std::lround(position->x)),
                                              static_cast<int>(std::lround(position->y)), &x, &y)) {
            return error("window " + label + " is not shown yet");
        }
    } else if (pointer) {
        gdk_window_get_device_position(surface, pointer, &x, &y, nullptr);
    }

    GtkWidget* popup = gtk_menu_new();
    fill(GTK_MENU_SHELL(popup), *menu, DrawContext{window->app, window->label, nullptr});
    gtk_menu_attach_to_widget(GTK_MENU(popup), GTK_WIDGET(window->gtk_window), nullptr);
    g_signal_connect(popup, "deactivate", G_CALLBACK(on_popup_done), nullptr);
    gtk_widget_show_all(popup);
    // The page's call is no input event, but GTK grabs the pointer for a popup only
    // on behalf of one: a press at that place, now.
    GdkEvent* trigger = gdk_event_new(GDK_BUTTON_PRESS);
    trigger->button.window = GDK_WINDOW(g_object_ref(surface));
    trigger->button.time = gtk_get_current_event_time();
    trigger->button.x = x;
    trigger->button.y = y;
    trigger->button.button = GDK_BUTTON_SECONDARY;
    if (pointer) gdk_event_set_device(trigger, pointer);
    GdkRectangle at{x, y, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(popup), surface, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
    gdk_event_free(trigger);
    return {};
}

void menus_changed(App& app) {
    App::Impl& impl = app.impl();
    if (impl.menus_redraw_queued) return;
    impl.menus_redraw_queued = true;
    g_idle_add(redraw, &impl);
}

}  // namespace kelvara::framework
