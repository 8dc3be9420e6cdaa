#pragma once
// What the benchmarks that run the host against the floor share: their main window, on a web
// context that answers the floor's scheme too, the end of a run whose page failed, and a start
// with web data folders of their own. For the benchmarks only.
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/app.hpp"
#include "framework/assets.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/window.hpp"
#include "piso.hpp"

namespace banco {

namespace fw = kelvara::framework;

// The bench page, index.html, in a 400 × 300 main window.
inline kelvara::Resultado<void> open_main_window(fw::App& app, const char* title) {
    kelvara::Resultado<WebKitWebContext*> web_context = app.impl().web_context_for(std::nullopt);
    if (!web_context) return kelvara::error(web_context.mensaje());
    piso::register_floor_scheme(*web_context);
    fw::WindowBuilder window(app, "main", "index.html");
    window.title(title).inner_size(400, 300);
    kelvara::Resultado<fw::Window> built = window.build();
    if (!built) return kelvara::error(built.mensaje());
    return {};
}

// A page that could not measure says why in its figures; the run ends there.
inline void exit_if_page_failed(const nlohmann::json& figures) {
    if (!figures.contains("error")) return;
    std::fprintf(stderr, "bench page failed: %s\n", figures["error"].dump().c_str());
    std::exit(1);
}

// Runs the host on the compiled-in bench page, its web data and cache below `root`.
inline int run(const std::string& root, fw::Context context, fw::SetupFn setup, fw::InvokeHandler handle) {
    g_setenv("XDG_DATA_HOME", (root + "/data").c_str(), TRUE);
    g_setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), TRUE);
    context.assets = &fw::embedded_assets();
    fw::Builder builder;
    builder.setup(setup).invoke_handler(handle);
    kelvara::Resultado<fw::App> app = builder.build(std::move(context));
    if (!app) {
        std::fprintf(stderr, "%s\n", app.mensaje().c_str());
        return 2;
    }
    return app->run();
}

}  // namespace banco
