#pragma once
// A window's private state. The GTK pointers are null once the window is destroyed.
// Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/app.hpp"
#include "framework/menu_model.hpp"
#include "framework/window.hpp"

namespace kelvara::framework {

// Where a window goes and how big it is, applied before it is first shown.
struct Placement {
    std::optional<LogicalSize> inner_size;
    std::optional<LogicalSize> min_inner_size;
    std::optional<LogicalPosition> position;
    bool centered = false;
    bool maximized = false;
};

struct Window::Impl {
    App::Impl* app = nullptr;
    std::string label;
    GtkWindow* gtk_window = nullptr;
    WebKitWebView* view = nullptr;
    NewWindowHandler on_new_window;
    DocumentTitleHandler on_document_title;
    // A window made for a page's request is placed when WebKit has told its geometry.
    Placement placement;
    // A print dialog is pending or its job is still printing; a close the page asks for
    // meanwhile waits for the job.
    bool printing = false;
    bool close_after_printing = false;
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
