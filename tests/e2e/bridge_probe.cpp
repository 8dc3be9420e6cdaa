// A small application on the framework alone, with test commands, for the bridge's
// end-to-end tests. Each call's name is printed so a test can tell whether it arrived.
#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/app.hpp"
#include "framework/assets.hpp"
#include "framework/tasks.hpp"
#include "framework/window.hpp"

namespace fw = kelvara::framework;

namespace {

// An unset variable and an empty one both read as "", so callers need only one test.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string sha256(const fw::Bytes& bytes) {
    // GLib allocates the hex text, so it is copied into a string and then released with g_free.
    gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size());
    std::string out = hex;
    g_free(hex);
    return out;
}

// Takes the request by value so that a command can move its responder out and answer later. The
// name is printed before it is matched, so unknown commands show up too, and false tells the
// caller that no command here has that name.
bool handle(fw::InvokeRequest request) {
    std::printf("PROBE-CALL %s\n", request.name.c_str());
    // Standard output is block-buffered when it goes to a pipe, so without the flush a waiting
    // test would not see the line in time.
    std::fflush(stdout);
    const std::string& name = request.name;
    if (name == "e2e_escenario") {
        request.responder.resolve({{"nombre", env("KELVARA_E2E_ESCENARIO")},
                                   {"remoto", env("KELVARA_E2E_REMOTO")},
                                   {"maximizada", env("KELVARA_E2E_MAXIMIZADA") == "1"}});
    } else if (name == "e2e_eco") {
        // The body holds either raw bytes or JSON. Bytes are answered with their length and
        // digest, which is enough to prove they arrived intact, while JSON is echoed whole.
        if (auto* raw = std::get_if<fw::Bytes>(&request.body)) {
            request.responder.resolve({{"crudo", true}, {"longitud", raw->size()}, {"sha256", sha256(*raw)}});
        } else {
            request.responder.resolve({{"crudo", false}, {"valor", std::get<nlohmann::json>(request.body)}});
        }
    } else if (name == "e2e_encabezados") {
        nlohmann::json headers = nlohmann::json::object();
        // When a name comes twice with the same spelling, the later value replaces the earlier one
        // in the object.
        for (const auto& h : request.headers) headers[h.name] = h.value;
        request.responder.resolve(headers);
    } else if (name == "e2e_remitente") {
        const fw::Sender& s = request.sender;
        request.responder.resolve({{"ventana", s.window_label},
                                   {"vista", s.webview_label},
                                   {"local", s.local_origin},
                                   {"url", s.url}});
    } else if (name == "e2e_rechazo") {
        request.responder.reject("mensaje de prueba");
    } else if (name == "e2e_tarde") {
        int ms = 30;
        // Only a JSON body with "ms" changes the delay: {"ms": 200} waits 200 milliseconds, while
        // raw bytes or {} keep 30.
        if (auto* args = std::get_if<nlohmann::json>(&request.body); args && args->contains("ms")) ms = (*args)["ms"];
        // The responder moves into the task because the request ends with this call. The handler
        // returns true at once, and the answer comes later from another thread.
        fw::spawn([responder = std::move(request.responder), ms]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            responder.resolve("desde el pool");
            std::printf("PROBE-LATE-ANSWERED\n");
            std::fflush(stdout);
        });
    } else if (name == "e2e_sin_respuesta") {
        // Taken and dropped without an answer.
    } else {
        return false;
    }
    // Reached also by the command that never answers: it counts as handled although its responder
    // was dropped.
    return true;
}

// Set by setup before the main window is built, because open_popup is not passed the app it needs.
fw::App* the_app = nullptr;
// Goes up on each attempt, even one whose build fails, so labels run emergente-0, emergente-1 and
// are not reused.
unsigned popups = 0;

fw::NewWindowAnswer open_popup(std::string_view, const fw::NewWindowFeatures& features) {
    fw::WindowBuilder popup(*the_app, "emergente-" + std::to_string(popups++), "about:blank");
    popup.window_features(features).title("Emergente").inner_size(400, 300).centered().on_document_title(
        [](fw::Window& window, const std::string& title) {
            std::printf("PROBE-TITLE %s %s\n", window.label().c_str(), title.c_str());
            std::fflush(stdout);
            (void)window.set_title(title);
        });
    kelvara::Resultado<fw::Window> built = popup.build();
    // A popup that cannot be built becomes a refusal to the page, not an error in the probe.
    if (!built) return fw::NewWindowAnswer::deny();
    return fw::NewWindowAnswer::create(std::move(built).valor());
}

kelvara::Resultado<void> setup(fw::App& app) {
    // The pointer refers to the caller's app, so it must not be used after that app is gone.
    the_app = &app;
    fw::WindowBuilder main_window(app, "main", "index.html");
    main_window.title("Pruebas").inner_size(800, 600).min_inner_size(640, 480).centered().on_new_window(open_popup);
    if (env("KELVARA_E2E_MAXIMIZADA") == "1") main_window.maximized(true);
    if (std::string folder = env("KELVARA_E2E_DATOS"); !folder.empty()) main_window.data_directory(folder);
    kelvara::Resultado<fw::Window> built = main_window.build();
    if (!built) return kelvara::error(built.mensaje());
    // Builds a second "main" on purpose, so a test can read from the output how a label already in
    // use is answered. Its outcome does not affect the result of setup.
    kelvara::Resultado<fw::Window> again = fw::WindowBuilder(app, "main", "about:blank").build();
    std::printf("PROBE-DUPLICATE %s\n", again ? "built" : again.mensaje().c_str());
    std::fflush(stdout);
    return {};
}

}  // namespace

// Exits with 2 when the authority or the app cannot be made; otherwise the exit code is what the
// run returns.
int main() {
    fw::Context context;
    context.config.identifier = "mx.wendrosoft.kelvara.sonda";
    context.assets = &fw::embedded_assets();
    // Only the label "main" is listed here; the popups' labels are not.
    kelvara::Resultado<fw::AuthorityData> authority = fw::default_set_authority({"main"});
    if (!authority) {
        std::fprintf(stderr, "%s\n", authority.mensaje().c_str());
        return 2;
    }
    context.authority = std::move(authority).valor();
    fw::Builder builder;
    builder.setup(&setup).invoke_handler(&handle);
    // The same variable also sets the main window's folder in setup; when it is empty neither call
    // is made.
    if (std::string folder = env("KELVARA_E2E_DATOS"); !folder.empty()) builder.data_directory(folder);
    kelvara::Resultado<fw::App> app = builder.build(std::move(context));
    if (!app) {
        std::fprintf(stderr, "%s\n", app.mensaje().c_str());
        return 2;
    }
    return app->run();
}
