/*
 * Collects a window's settings, each setter storing its values and returning the builder for
 * chaining. Nothing is checked or created here, and a later call overwrites an earlier one, so
 * order matters only where two calls touch the same field, as inner_size and window_features do.
 */
#include "framework/window.hpp"

namespace kelvara::framework {

// Holds the application by reference, so `app` has to outlive the builder.
WindowBuilder::WindowBuilder(App& app, std::string label, std::string url) : app_(app) {
    settings_.label = std::move(label);
    settings_.url = std::move(url);
}

WindowBuilder& WindowBuilder::title(std::string t) {
    settings_.title = std::move(t);
    return *this;
}
WindowBuilder& WindowBuilder::inner_size(double w, double h) {
    settings_.inner_size = LogicalSize{w, h};
    return *this;
}
WindowBuilder& WindowBuilder::min_inner_size(double w, double h) {
    settings_.min_inner_size = LogicalSize{w, h};
    return *this;
}
WindowBuilder& WindowBuilder::position(double x, double y) {
    settings_.position = LogicalPosition{x, y};
    return *this;
}
WindowBuilder& WindowBuilder::maximized(bool on) {
    settings_.maximized = on;
    return *this;
}
WindowBuilder& WindowBuilder::centered() {
    settings_.centered = true;
    return *this;
}
WindowBuilder& WindowBuilder::data_directory(std::string path) {
    settings_.data_directory = std::move(path);
    return *this;
}
// Requested geometry replaces the builder's only where present: after inner_size(800, 600),
// features without a size keep 800 by 600, while a size of 400 by 300 wins. The opener is
// overwritten either way, even by an empty one.
WindowBuilder& WindowBuilder::window_features(const NewWindowFeatures& features) {
    if (features.position) settings_.position = features.position;
    if (features.size) settings_.inner_size = features.size;
    settings_.opener = features.opener;
    return *this;
}
WindowBuilder& WindowBuilder::on_new_window(NewWindowHandler handler) {
    settings_.on_new_window = std::move(handler);
    return *this;
}
WindowBuilder& WindowBuilder::on_document_title(DocumentTitleHandler handler) {
    settings_.on_document_title = std::move(handler);
    return *this;
}
WindowBuilder& WindowBuilder::web_process_gone_text(std::string text) {
    settings_.web_process_gone_text = std::move(text);
    return *this;
}

}  // namespace kelvara::framework
