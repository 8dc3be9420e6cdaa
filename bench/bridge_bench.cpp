// The command bridge against its floor, measured in one run under a real display:
//   50 MB raw body through invoke     vs  a bare fetch POST of the same bytes to a
//                                         scheme handler that only reads them;
//   1000 sequential small JSON calls  vs  1000 bare POST round trips;
//   50 MB carpeta_escribir            vs  the bare POST plus this program's own write,
//                                         flush and rename of the same bytes;
//   1000 sequential carpeta_existe    vs  1000 bare POST round trips;
//   1000 small own-command calls with the command authority deciding them  vs  the same
//                                         calls decided by the bridge's earlier fixed rule
//                                         (local page, no built-in command);
//   1000 small built-in calls (app name)  vs  1000 bare POST round trips.
// Run: xvfb-run -a bench/bridge_bench
#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/gtk/app.impl.hpp"
#include "host/despacho.hpp"
#include "programa_de_banco.hpp"

namespace fw = kelvara::framework;

namespace {

constexpr const char* bench_root = "/tmp/kelvara-bridge-bench";
constexpr const char* bench_folder = "/tmp/kelvara-bridge-bench/escritura";

// The floor of a backup write: the same bytes written, flushed and renamed, with no bridge.
double own_write_ms(const fw::Bytes& bytes) {
    const auto start = std::chrono::steady_clock::now();
    const std::string folder = bench_folder;
    const std::string temporary = folder + "/.piso.parcial";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    ::rename(temporary.c_str(), (folder + "/piso.kelvara").c_str());
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

fw::App* the_app = nullptr;

void report(const nlohmann::json& figures) {
    banco::exit_if_page_failed(figures);
    auto row = [](const char* what, double floor, double bridge) {
        std::printf("%-34s floor %9.2f ms   bridge %9.2f ms   ratio %5.2fx\n", what, floor, bridge, bridge / floor);
    };
    row("50 MB raw body (median of 7)", figures["piso_50mb_ms"], figures["puente_50mb_ms"]);
    row("1000 sequential small calls", figures["piso_1000_ms"], figures["puente_1000_ms"]);
    row("50 MB carpeta_escribir (median)", figures["piso_50mb_ms"].get<double>() + figures["disco_50mb_ms"].get<double>(),
        figures["escribir_50mb_ms"]);
    row("1000 sequential carpeta_existe", figures["piso_1000_ms"], figures["existe_1000_ms"]);
    std::printf("%-34s before %8.2f ms   authority %6.2f ms   ratio %5.2fx\n", "1000 own calls, authority on",
                figures["antes_1000_ms"].get<double>(), figures["autoridad_1000_ms"].get<double>(),
                figures["autoridad_1000_ms"].get<double>() / figures["antes_1000_ms"].get<double>());
    row("1000 built-in calls (app name)", figures["piso_1000_ms"], figures["integradas_1000_ms"]);
    // The decision alone, in this process: a built-in key (lookup and pattern) and an own command.
    const fw::PermissionTable& table = the_app->context().authority.table;
    const fw::Caller caller{"main", "main", true, "kelvara://localhost/index.html"};
    constexpr int decisions = 100000;
    int admitted = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < decisions; ++i) {
        admitted += fw::admits(table, "plugin:window|inner_size", caller) + fw::admits(table, "banco_json", caller);
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-34s %9.0f ns a built-in and an own command (%d admitted)\n", "one authority decision pair",
                ns / decisions, admitted);
    std::printf("%-34s floor %9.3f ms   bridge %9.3f ms\n", "one small round trip",
                figures["piso_1000_ms"].get<double>() / 1000, figures["puente_1000_ms"].get<double>() / 1000);
    std::fflush(stdout);
    std::exit(0);
}

// What the bridge admitted before the command authority existed: every call of a local
// page except the framework's own commands.
bool fixed_rule(const fw::PermissionTable&, std::string_view name, const fw::Caller& caller) {
    return caller.local && !name.starts_with(fw::plugin_prefix);
}

bool handle(fw::InvokeRequest request) {
    if (request.name == "banco_crudo") {
        request.responder.resolve(std::get<fw::Bytes>(request.body).size());
    } else if (request.name == "banco_json") {
        request.responder.resolve(nullptr);
    } else if (request.name == "banco_escritura_propia") {
        request.responder.resolve(own_write_ms(std::get<fw::Bytes>(request.body)));
    } else if (request.name == "banco_autoridad") {
        const bool on = std::get<nlohmann::json>(request.body).value("activa", true);
        the_app->impl().admit = on ? &fw::admits : &fixed_rule;
        request.responder.resolve(on);
    } else if (request.name == "banco_resultado") {
        report(std::get<nlohmann::json>(request.body));
    } else {
        return kelvara::despachar_comando(std::move(request));
    }
    return true;
}

kelvara::Resultado<void> setup(fw::App& app) {
    the_app = &app;
    return banco::open_main_window(app, "Banco del puente");
}

}  // namespace

int main() {
    g_mkdir_with_parents(bench_folder, 0700);
    fw::Context context;
    context.config.identifier = "mx.wendrosoft.kelvara.banco";
    kelvara::Resultado<fw::AuthorityData> authority = fw::default_set_authority({"main"});
    if (!authority) {
        std::fprintf(stderr, "%s\n", authority.mensaje().c_str());
        return 2;
    }
    context.authority = std::move(authority).valor();
    return banco::run(bench_root, std::move(context), &setup, &handle);
}
