#include "framework/window.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/bridge_rules.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/menu_display.hpp"

namespace kelvara::framework {
namespace {

int pixels(double logical) { return static_cast<int>(std::lround(logical)); }

bool console_to_stdout() {
    const char* flag = std::getenv("KELVARA_CONSOLE_STDOUT");
    return flag && std::string_view(flag) == "1";
}

void on_window_destroy(GtkWidget*, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    App::Impl* app = impl->app;
    auto found = app->windows.find(impl->label);
    std::shared_ptr<Window::Impl> keep;
    if (found != app->windows.end() && found->second.get() == impl) {
        keep = found->second;
        app->windows.erase(found);
    }
    app->events.forget(impl->label);
    if (impl->view) {
        g_signal_handlers_disconnect_by_data(impl->view, impl);
        app->views.erase(impl->view);
    }
    impl->view = nullptr;
    impl->gtk_window = nullptr;
    impl->content = nullptr;
    impl->menu_bar = nullptr;
    if (impl->menu_keys) g_object_unref(std::exchange(impl->menu_keys, nullptr));
    impl->menu.reset();
}

void on_close(WebKitWebView*, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    // A page that closes its window right after print() still gets its dialog and its job.
    if (impl->printing) {
        impl->close_after_printing = true;
        return;
    }
    if (impl->gtk_window) gtk_widget_destroy(GTK_WIDGET(impl->gtk_window));
}

// The page's callbacks went with the page it replaced.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    if (event == WEBKIT_LOAD_COMMITTED) impl->app->events.forget(impl->label);
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    std::shared_ptr<Window::Impl> self = impl->app->window_of(view);
    if (!self || !impl->on_document_title) return;
    // A blank or untitled document (a PDF in the viewer, too) has no title of its own.
    const char* title = webkit_web_view_get_title(view);
    if (!title || !*title) return;
    Window window(self);
    impl->on_document_title(window, title);
}

// Printing in a window made for a page's request. Left to WebKit, the print dialog runs
// inside the page's print() and every page of the web process (the opener's too) stands
// still until it closes; there the dialog is run from the main loop instead, where the
// other windows and the bridge go on. WebKit prints only a whole view that way, never one
// of its frames, so other windows (whose pages may print a hidden frame) keep WebKit's own.

using WeakWindow = std::weak_ptr<Window::Impl>;

void free_weak(gpointer data) { delete static_cast<WeakWindow*>(data); }

// The operation WebKit made for the call, kept until the main loop runs its dialog.
struct PendingPrint {
    WeakWindow window;
    WebKitPrintOperation* operation;
};

void free_pending(gpointer data) {
    auto* pending = static_cast<PendingPrint*>(data);
    g_object_unref(pending->operation);
    delete pending;
}

void printing_ended(Window::Impl& impl) {
    impl.printing = false;
    if (impl.close_after_printing && impl.gtk_window) gtk_widget_destroy(GTK_WIDGET(impl.gtk_window));
}

void on_print_finished(WebKitPrintOperation* operation, gpointer data) {
    if (std::shared_ptr<Window::Impl> self = static_cast<WeakWindow*>(data)->lock()) printing_ended(*self);
    g_object_unref(operation);
}

gboolean run_print_dialog(gpointer data) {
    auto* pending = static_cast<PendingPrint*>(data);
    std::shared_ptr<Window::Impl> self = pending->window.lock();
    if (!self) return G_SOURCE_REMOVE;
    if (!self->alive()) {
        self->printing = false;
        return G_SOURCE_REMOVE;
    }
    WebKitPrintOperation* operation = WEBKIT_PRINT_OPERATION(g_object_ref(pending->operation));
    g_signal_connect_data(operation, "finished", G_CALLBACK(on_print_finished), new WeakWindow(self),
                          [](gpointer weak, GClosure*) { free_weak(weak); }, GConnectFlags{});
    // Modal and transient for this window; runs a loop of its own until it is answered.
    WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(operation, self->gtk_window);
    if (response == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
        g_signal_handlers_disconnect_matched(operation, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                             reinterpret_cast<gpointer>(on_print_finished), nullptr);
        g_object_unref(operation);
        printing_ended(*self);
    }
    return G_SOURCE_REMOVE;
}

bool shows_pdf(WebKitWebView* view) {
    WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
    WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
    const char* type = response ? webkit_uri_response_get_mime_type(response) : nullptr;
    return type && std::string_view(type) == "application/pdf";
}

gboolean on_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    // WebKit's PDF viewer lays its pages out for printing only while print() runs.
    if (shows_pdf(view)) return FALSE;
    std::shared_ptr<Window::Impl> self = impl->app->window_of(view);
    if (self && !self->printing) {
        self->printing = true;
        auto* pending = new PendingPrint{self, WEBKIT_PRINT_OPERATION(g_object_ref(operation))};
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, run_print_dialog, pending, free_pending);
    }
    return TRUE;
}

GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    std::shared_ptr<Window::Impl> self = impl->app->window_of(view);
    if (!self || !impl->on_new_window) return nullptr;
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    // WebKitGTK tells the requested geometry only on the new view, once this returns;
    // the features carry the opener alone, and the geometry is applied on ready-to-show.
    NewWindowFeatures features;
    features.opener = self;
    NewWindowAnswer answer = impl->on_new_window(uri ? uri : "", features);
    if (answer.kind != NewWindowAnswer::Kind::create || !answer.window) return nullptr;
    Window::Impl& created = answer.window->impl();
    return created.view ? GTK_WIDGET(created.view) : nullptr;
}

// The restored window's top-left corner that puts its inner area in the middle of the
// display holding `near` (the primary display when absent).
void center(GtkWindow* window, const LogicalSize& size, const std::optional<LogicalPosition>& near) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkMonitor* monitor = near ? gdk_display_get_monitor_at_point(display, pixels(near->x), pixels(near->y))
                               : gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
        return;
    }
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    gtk_window_move(window, area.x + (area.width - pixels(size.width)) / 2,
                    area.y + (area.height - pixels(size.height)) / 2);
}

void place(GtkWindow* window, const Placement& p) {
    if (p.inner_size) gtk_window_set_default_size(window, pixels(p.inner_size->width), pixels(p.inner_size->height));
    if (p.min_inner_size) {
        GdkGeometry hints{};
        hints.min_width = pixels(p.min_inner_size->width);
        hints.min_height = pixels(p.min_inner_size->height);
        gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    if (p.position) gtk_window_move(window, pixels(p.position->x), pixels(p.position->y));
    if (p.centered) center(window, p.inner_size.value_or(LogicalSize{}), p.position);
    if (p.maximized) gtk_window_maximize(window);
}

void on_ready_to_show(WebKitWebView* view, gpointer data) {
    auto* impl = static_cast<Window::Impl*>(data);
    if (!impl->gtk_window) return;
    // The request's geometry, for what the builder left unset. WebKit reads an unset
    // coordinate as 0, so a request for the origin counts as naming no position.
    Placement placement = impl->placement;
    GdkRectangle asked{};
    webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &asked);
    if (!placement.position && (asked.x != 0 || asked.y != 0)) {
        placement.position = LogicalPosition{1.0 * asked.x, 1.0 * asked.y};
    }
    if (!placement.inner_size && asked.width > 0 && asked.height > 0) {
        placement.inner_size = LogicalSize{1.0 * asked.width, 1.0 * asked.height};
    }
    place(impl->gtk_window, placement);
    gtk_widget_show_all(GTK_WIDGET(impl->gtk_window));
}

}  // namespace

const std::string& Window::label() const { return impl_->label; }

Resultado<void> Window::set_title(const std::string& title) {
    if (!impl_->gtk_window) return error("window " + impl_->label + " is gone");
    gtk_window_set_title(impl_->gtk_window, title.c_str());
    return {};
}

Resultado<Window> WindowBuilder::build() {
    App::Impl& app = app_.impl();
    const Settings& s = settings_;
    if (app.windows.contains(s.label)) return error("a window with the label " + s.label + " already exists");

    auto opener = std::static_pointer_cast<Window::Impl>(s.opener);
    WebKitWebView* view = nullptr;
    if (opener) {
        if (!opener->alive()) return error("the web view that asked for window " + s.label + " is gone");
        if (app.existing_web_context(s.data_directory) != webkit_web_view_get_context(opener->view)) {
            return error("window " + s.label + " must keep the data folder of the web view that asked for it");
        }
        // Same web context, settings and user scripts as the opener, as WebKit requires
        // of a view handed back for a page's new-window request.
        view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener->view));
    } else {
        Resultado<WebKitWebContext*> web_context = app.web_context_for(s.data_directory);
        if (!web_context) return error(web_context.mensaje());
        WebKitSettings* settings = webkit_settings_new();
        if (console_to_stdout()) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
        if (s.on_new_window) webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
        view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", *web_context, "user-content-manager",
                                            app.user_content(), "settings", settings, nullptr));
        g_object_unref(settings);
    }
    if (!view) return error("cannot create the web view of window " + s.label);

    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_application(window, app.gtk_app);
    gtk_window_set_title(window, s.title.c_str());
    gtk_window_set_role(window, s.label.c_str());
    const Placement placement{s.inner_size, s.min_inner_size, s.position, s.centered, s.maximized};
    if (!opener) place(window, placement);
    // A box, so a menu bar can go above the web view later.
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_end(GTK_BOX(content), GTK_WIDGET(view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), content);

    auto impl = std::make_shared<Window::Impl>();
    impl->app = &app;
    impl->label = s.label;
    impl->gtk_window = window;
    impl->view = view;
    impl->on_new_window = s.on_new_window;
    impl->on_document_title = s.on_document_title;
    impl->placement = placement;
    impl->web_process_gone_text = s.web_process_gone_text;
    impl->content = content;
    app.windows.emplace(s.label, impl);
    app.views.emplace(view, impl);

    g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroy), impl.get());
    g_signal_connect(view, "close", G_CALLBACK(on_close), impl.get());
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), impl.get());
    if (s.on_document_title) g_signal_connect(view, "notify::title", G_CALLBACK(on_title), impl.get());
    if (s.on_new_window) g_signal_connect(view, "create", G_CALLBACK(on_create), impl.get());

    // A window on an opener's page has nothing of its own to reload.
    if (!opener) watch_web_process(*impl);
    if (app.app_menu) (void)show_window_menu(app_, s.label, app.app_menu);

    if (opener) {
        // WebKit loads the requested document itself; the window appears when it is ready.
        g_signal_connect(view, "ready-to-show", G_CALLBACK(on_ready_to_show), impl.get());
        g_signal_connect(view, "print", G_CALLBACK(on_print), impl.get());
    } else {
        webkit_web_view_load_uri(view, window_address(s.url).c_str());
        gtk_widget_show_all(GTK_WIDGET(window));
    }
    gtk_widget_grab_focus(GTK_WIDGET(view));
    return Window(impl);
}

}  // namespace kelvara::framework
