#pragma once
// Events between the application's pages, delivered to the listeners that pages
// registered through the event family. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kelvara::framework {

class App;

// Delivers `event` with `payload` to every listener of it; with `target_label`, only
// to the listeners of the window (or web view) of that label.
void emit_event(App& app, std::string_view event, const nlohmann::json& payload,
                const std::optional<std::string>& target_label = std::nullopt);

}  // namespace kelvara::framework
