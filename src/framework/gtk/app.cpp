#include "framework/app.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/builtin_plugins.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window.impl.hpp"

namespace kelvara::framework {
namespace {

void on_activate(GApplication*, gpointer data) {
    auto& app = *static_cast<App::Impl*>(data);
    if (!app.setup || !app.running) return;
    SetupFn setup = std::exchange(app.setup, nullptr);
    Resultado<void> done = setup(*app.running);
    if (!done) {
        std::fprintf(stderr, "error while running the application: failed to set up the application: %s\n",
                     done.mensaje().c_str());
        std::fflush(stderr);
        std::abort();
    }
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
    if (Resultado<void> registered = register_builtin_plugins(impl->plugins); !registered) {
        return error(registered.mensaje());
    }
    // Every start is a process of its own, and the command line is never parsed.
    impl->gtk_app = gtk_application_new(id.c_str(), G_APPLICATION_NON_UNIQUE);
    g_signal_connect(impl->gtk_app, "activate", G_CALLBACK(on_activate), impl.get());
    if (impl->context.default_window_icon) set_default_icon(*impl->context.default_window_icon);
    return App(std::move(impl));
}

int App::run() {
    impl_->running = this;
    return g_application_run(G_APPLICATION(impl_->gtk_app), 0, nullptr);
}

const Context& App::context() const { return impl_->context; }

ResourceTable& App::resources() const { return impl_->resources; }

std::shared_ptr<Window::Impl> App::Impl::window_of(WebKitWebView* view) const {
    auto found = views.find(view);
    return found == views.end() ? nullptr : found->second.lock();
}

}  // namespace kelvara::framework
