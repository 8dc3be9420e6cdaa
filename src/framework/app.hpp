#pragma once
// The application builder and the running application. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "base/resultado.hpp"
#include "framework/context.hpp"
#include "framework/invoke.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {

class App;

// Called once on the main thread when the event loop has started, before any window.
using SetupFn = Resultado<void> (*)(App& app);

class App {
public:
    struct Impl;
    explicit App(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    // Runs the event loop until the last window is destroyed, then waits a bounded time for
    // blocking tasks still running; gives the exit code. A failed set-up is fatal: reported
    // on standard error, then abort(). A second start on the same data folder presents the
    // first one's main window and gives 0; when the session bus cannot tell, a lock on the
    // folder keeps it out and it gives 1, saying why on standard error.
    int run();

    const Context& context() const;
    // The folder given to the builder; absent for the per-user default.
    const std::optional<std::string>& data_directory() const;
    // The objects pages created; the application's, not a window's.
    ResourceTable& resources() const;
    Impl& impl() const { return *impl_; }

private:
    std::shared_ptr<Impl> impl_;
};

class Builder {
public:
    Builder& setup(SetupFn fn) {
        setup_ = fn;
        return *this;
    }
    Builder& invoke_handler(InvokeHandler fn) {
        handler_ = fn;
        return *this;
    }
    // The data folder of this application's windows (absent: the per-user default). It names
    // the running instance: one per folder, so two folders may run side by side.
    Builder& data_directory(std::optional<std::string> folder) {
        data_directory_ = std::move(folder);
        return *this;
    }
    // Fails with the framework's description when the event loop cannot be made
    // (for instance, no display).
    Resultado<App> build(Context context);

private:
    SetupFn setup_ = nullptr;
    InvokeHandler handler_ = nullptr;
    std::optional<std::string> data_directory_;
};

}  // namespace kelvara::framework
