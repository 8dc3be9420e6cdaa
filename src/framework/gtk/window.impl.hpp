#pragma once
// A window's private state. The GTK pointers are null once the window is destroyed.
// Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "framework/app.hpp"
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

    bool alive() const { return view != nullptr; }
};

// Brings the page of a window with its own page back when its web process ends.
void watch_web_process(Window::Impl& window);

}  // namespace kelvara::framework
