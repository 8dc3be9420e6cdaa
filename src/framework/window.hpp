#pragma once
// Top-level windows, each holding one web view. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace kelvara::framework {

class App;

struct LogicalSize {
    double width = 0;
    double height = 0;
};
struct LogicalPosition {
    double x = 0;
    double y = 0;
};

class Window {
public:
    struct Impl;
    explicit Window(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    // Unique among the process's windows; also the window's role (WM_WINDOW_ROLE on X11).
    const std::string& label() const;
    // Fails when the window has gone.
    Resultado<void> set_title(const std::string& title);
    Impl& impl() const { return *impl_; }

private:
    std::shared_ptr<Impl> impl_;
};

// What a page's request for a new window asked for. `opener` is the requesting
// web view; a window built with these features shares its web-view environment and
// must keep its data folder. Where the web view tells the requested geometry only
// once the new view exists (WebKitGTK), `position` and `size` are absent here, and
// the requested ones are applied then to whatever the builder left unset. Such a window
// runs its print dialog from the main loop, so the opener's page goes on meanwhile (a PDF
// it shows keeps WebKit's own dialog, which holds every page until it is answered).
struct NewWindowFeatures {
    std::optional<LogicalPosition> position;
    std::optional<LogicalSize> size;
    std::shared_ptr<void> opener;
};

struct NewWindowAnswer {
    enum class Kind { create, deny, default_handling };
    Kind kind = Kind::default_handling;
    std::optional<Window> window;  // with create

    static NewWindowAnswer create(Window w) { return {Kind::create, std::move(w)}; }
    static NewWindowAnswer deny() { return {Kind::deny, std::nullopt}; }
};

using NewWindowHandler =
    std::function<NewWindowAnswer(std::string_view url, const NewWindowFeatures& features)>;
// Called with each new title the document reports; a document without a title reports none.
using DocumentTitleHandler = std::function<void(Window& window, const std::string& title)>;

class WindowBuilder {
public:
    // `url` is an address inside the compiled-in web files ("index.html") or "about:blank".
    WindowBuilder(App& app, std::string label, std::string url);

    WindowBuilder& title(std::string t);
    WindowBuilder& inner_size(double w, double h);
    WindowBuilder& min_inner_size(double w, double h);
    WindowBuilder& position(double x, double y);
    WindowBuilder& maximized(bool on);
    WindowBuilder& centered();
    // The web view's own data folder (storage, databases); created when absent.
    WindowBuilder& data_directory(std::string path);
    WindowBuilder& window_features(const NewWindowFeatures& features);
    WindowBuilder& on_new_window(NewWindowHandler handler);
    WindowBuilder& on_document_title(DocumentTitleHandler handler);
    // When the web process of a window with its own page ends, the page is reloaded once;
    // if it ends again at once, the window shows `text` instead.
    WindowBuilder& web_process_gone_text(std::string text);

    // Fails when the label is in use or the window or its web view cannot be made.
    Resultado<Window> build();

    struct Settings {
        std::string label;
        std::string url;
        std::string title;
        std::optional<LogicalSize> inner_size;
        std::optional<LogicalSize> min_inner_size;
        std::optional<LogicalPosition> position;
        bool maximized = false;
        bool centered = false;
        std::optional<std::string> data_directory;
        std::shared_ptr<void> opener;
        NewWindowHandler on_new_window;
        DocumentTitleHandler on_document_title;
        std::string web_process_gone_text;
    };
    const Settings& settings() const { return settings_; }

private:
    App& app_;
    Settings settings_;
};

}  // namespace kelvara::framework
