#pragma once
// The application builder and the running application. Main thread only.
#include <memory>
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

    // Runs the event loop until the last window is destroyed; gives the exit code.
    // A failed set-up is fatal: reported on standard error, then abort().
    int run();

    const Context& context() const;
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
    // Fails with the framework's description when the event loop cannot be made
    // (for instance, no display).
    Resultado<App> build(Context context);

private:
    SetupFn setup_ = nullptr;
    InvokeHandler handler_ = nullptr;
};

}  // namespace kelvara::framework
