#include "framework/app.hpp"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/builtin_plugins.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/instance.impl.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds blocking_work_grace = 60s;

// A second start on the same data folder (through the session bus) activates the first
// instance again: its main window comes to the front.
void present_primary(App::Impl& app) {
    auto found = app.windows.find(app.primary_label);
    GtkWindow* window = found != app.windows.end() ? found->second->gtk_window : nullptr;
    if (!window) window = gtk_application_get_active_window(app.gtk_app);
    if (window) gtk_window_present(window);
}

void on_activate(GApplication*, gpointer data) {
    auto& app = *static_cast<App::Impl*>(data);
    if (!app.setup) return present_primary(app);
    if (!app.running) return;
    SetupFn setup = std::exchange(app.setup, nullptr);
    // Where the session bus could not make this the only instance of its folder, the lock
    // still keeps a second process out of the store.
    const std::string folder = app.data_folder_for(app.data_directory);
    if (lock_data_folder(folder) == FolderLock::in_use) {
        const std::string& name = app.context.config.product_name;
        std::fprintf(stderr, "%s: another instance is already running with the data folder %s; this one ends\n",
                     name.empty() ? "application" : name.c_str(), folder.c_str());
        std::fflush(stderr);
        app.exit_code = 1;
        g_application_quit(G_APPLICATION(app.gtk_app));
        return;
    }
    Resultado<void> done = setup(*app.running);
    if (!done) {
        std::fprintf(stderr, "error while running the application: failed to set up the application: %s\n",
                     done.mensaje().c_str());
        std::fflush(stderr);
        std::abort();
    }
    if (!app.windows.empty()) app.primary_label = app.windows.begin()->first;
}

void free_pixels(guchar*, gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }

void set_default_icon(const Image& icon) {
    const std::size_t expected = std::size_t{icon.width} * icon.height * 4;
    if (icon.width == 0 || icon.height == 0 || icon.rgba.size() != expected) return;
    auto* pixels = new std::vector<std::uint8_t>(icon.rgba);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(pixels->data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                 static_cast<int>(icon.width), static_cast<int>(icon.height),
                                                 static_cast<int>(icon.width * 4), free_pixels, pixels);
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
}

}  // namespace

Resultado<App> Builder::build(Context context) {
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = gdk_get_display_arg_name();
        return error(std::string("cannot open display: ") + (display ? display : ""));
    }
    const std::string id = context.config.identifier;
    if (!g_application_id_is_valid(id.c_str())) return error("invalid application identifier: " + id);

    auto impl = std::make_shared<App::Impl>();
    impl->context = std::move(context);
    impl->setup = setup_;
    impl->handler = handler_;
    impl->data_directory = data_directory_;
    if (Resultado<void> registered = register_builtin_plugins(impl->plugins); !registered) {
        return error(registered.mensaje());
    }
    // One instance per data folder; the command line is never parsed.
    const std::string instance = instance_id(id, impl->data_folder_for(data_directory_));
    impl->gtk_app = gtk_application_new(instance.c_str(), G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(impl->gtk_app, "activate", G_CALLBACK(on_activate), impl.get());
    if (impl->context.default_window_icon) set_default_icon(*impl->context.default_window_icon);
    return App(std::move(impl));
}

int App::run() {
    impl_->running = this;
    int code = g_application_run(G_APPLICATION(impl_->gtk_app), 0, nullptr);
    if (impl_->exit_code != 0) code = impl_->exit_code;
    // The windows are gone; file work the user started still ends, or a backup is half written.
    if (std::size_t left = wait_for_blocking_work(blocking_work_grace); left > 0) {
        const std::string& name = impl_->context.config.product_name;
        std::fprintf(stderr, "%s: %zu file task(s) still running %lld s after the last window closed; ending anyway\n",
                     name.empty() ? "application" : name.c_str(), left,
                     static_cast<long long>(blocking_work_grace.count() / 1000));
        std::fflush(stderr);
    }
    return code;
}

const Context& App::context() const { return impl_->context; }

const std::optional<std::string>& App::data_directory() const { return impl_->data_directory; }

ResourceTable& App::resources() const { return impl_->resources; }

std::shared_ptr<Window::Impl> App::Impl::window_of(WebKitWebView* view) const {
    auto found = views.find(view);
    return found == views.end() ? nullptr : found->second.lock();
}

}  // namespace kelvara::framework
