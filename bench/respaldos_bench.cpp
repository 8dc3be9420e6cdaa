// Loads of the page's web files while six 50 MB backups are written, against the same loads
// with no backup running, in one run under a real display. The web files are the synthetic
// front-end of the delivered size. The backups go to a slow stick: this program's own flushes
// (the writes' fsync) each take KELVARA_BANCO_FLUSH_MS more (default 500; 0 for the bare disk).
// To see a four-core machine:
//   xvfb-run -a taskset -c 0-3 bench/respaldos_bench
#include <dlfcn.h>
#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/assets.hpp"
#include "host/despacho.hpp"
#include "programa_de_banco.hpp"

namespace fw = kelvara::framework;

// The executable's own fsync and fdatasync come before the C library's for the host code
// linked into it: a flush to a slow stick, which holds its thread while it lasts.
namespace {

void slow_flush() {
    static const long extra_ms = [] {
        const char* text = std::getenv("KELVARA_BANCO_FLUSH_MS");
        return text ? std::atol(text) : 500L;
    }();
    if (extra_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(extra_ms));
}

template <typename Fn>
Fn next_symbol(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = next_symbol<int (*)(int)>("fsync");
    slow_flush();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = next_symbol<int (*)(int)>("fdatasync");
    slow_flush();
    return real(fd);
}

namespace {

constexpr const char* bench_root = "/tmp/kelvara-respaldos-bench";

// What a page loads: everything but its own page and the forms it opens on demand.
nlohmann::json page_files() {
    nlohmann::json files = nlohmann::json::array();
    for (const fw::AssetEntry& entry : fw::embedded_assets().entries()) {
        std::string_view key = entry.key;
        if (key.empty() || key == "/index.html" || key.ends_with("banco-respaldos.js") || key.ends_with(".pdf")) continue;
        files.push_back(std::string(key));
    }
    return files;
}

void report(const nlohmann::json& f) {
    banco::exit_if_page_failed(f);
    const double without = f["sin_ms"], with = f["con_ms"], bare = f["piso_ms"];
    std::printf("each flush of a backup takes %s ms more (a slow stick)\n",
                std::getenv("KELVARA_BANCO_FLUSH_MS") ? std::getenv("KELVARA_BANCO_FLUSH_MS") : "500");
    std::printf("web files per load: %d; six 50 MB backups took %.0f ms (median of %d batches), "
                "six bare 50 MB POSTs %.0f ms\n",
                f["archivos"].get<int>(), f["tanda_ms"].get<double>(), f["tandas"].get<int>(),
                f["tanda_piso_ms"].get<double>());
    std::printf("%-46s %8.2f ms (mean of 15, longest %.0f)\n", "load with no backup running (floor)", without,
                f["sin_max_ms"].get<double>());
    std::printf("%-46s %8.2f ms (mean of %d, longest %.0f)   ratio %5.2fx (goal <= 1.30x)\n",
                "load while six backups run", with, f["cargas_con"].get<int>(), f["con_max_ms"].get<double>(),
                with / without);
    std::printf("%-46s %8.2f ms (mean of %d)   ratio %5.2fx\n", "load while six bare POSTs upload (no host)", bare,
                f["cargas_piso"].get<int>(), bare / without);
    std::printf("%-46s %8.2f ms (mean of %d)   ratio %5.2fx\n", "load while the backups are on disk",
                f["disco_ms"].get<double>(), f["cargas_disco"].get<int>(), f["disco_ms"].get<double>() / without);
    if (std::getenv("KELVARA_BANCO_DETALLE")) {
        std::printf("each load while backups run (ms): %s\n", f["todas"].dump().c_str());
        std::printf("each load while bare POSTs upload (ms): %s\n", f["todas_piso"].dump().c_str());
    }
    std::fflush(stdout);
    std::exit(0);
}

bool handle(fw::InvokeRequest request) {
    if (request.name == "banco_archivos") {
        request.responder.resolve(page_files());
    } else if (request.name == "banco_resultado") {
        report(std::get<nlohmann::json>(request.body));
    } else {
        return kelvara::despachar_comando(std::move(request));
    }
    return true;
}

kelvara::Resultado<void> setup(fw::App& app) { return banco::open_main_window(app, "Banco de respaldos"); }

}  // namespace

int main() {
    const std::string root = bench_root;
    g_mkdir_with_parents((root + "/respaldos").c_str(), 0700);
    fw::Context context;
    context.config.identifier = "mx.wendrosoft.kelvara.banco.respaldos";
    return banco::run(root, std::move(context), &setup, &handle);
}
