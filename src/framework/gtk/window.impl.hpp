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

    bool alive() const { return view != nullptr; }
};

}  // namespace kelvara::framework
