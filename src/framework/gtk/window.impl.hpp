#pragma once
// A window's private state. The GTK pointers are null once the window is destroyed.
// Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "framework/app.hpp"
#include "framework/menu_model.hpp"
#include "framework/window.hpp"

namespace kelvara::framework {

struct Window::Impl {
    App::Impl* app = nullptr;
    std::string label;
    GtkWindow* gtk_window = nullptr;
    WebKitWebView* view = nullptr;
    NewWindowHandler on_new_window;
    DocumentTitleHandler on_document_title;
    std::string web_process_gone_text;
    gint64 reloaded_at = 0;  // monotonic µs of the last reload after the web process ended
    // The window's content: a menu bar, when one is shown, above the web view.
    GtkWidget* content = nullptr;
    GtkWidget* menu_bar = nullptr;
    GtkAccelGroup* menu_keys = nullptr;
    std::shared_ptr<MenuEntry> menu;

    bool alive() const { return view != nullptr; }
};

// Brings the page of a window with its own page back when its web process ends.
void watch_web_process(Window::Impl& window);

}  // namespace kelvara::framework
