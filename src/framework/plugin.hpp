#pragma once
// The framework's built-in command families. A family answers the calls
// "plugin:<key>|<command>" that the command authority has admitted; the bridge
// hands them over on the main thread. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/invoke.hpp"

namespace kelvara::framework {

class App;

// One admitted call of a built-in command. `sender` comes from where the call really
// came from (the calling window, its web view and the page's origin), never from
// what the page sent.
struct PluginCall {
    App& app;
    std::string family;   // short key, "window"
    std::string command;  // "title"
    InvokeBody body;      // JSON arguments, or a raw byte body
    Headers headers;
    Sender sender;
    Responder responder;  // answered exactly once, now or later
};

using PluginCommand = std::function<void(PluginCall& call)>;

struct Plugin {
    std::string key;  // short key: "app", "event", "image", "menu", "path", "resources", "webview", "window"
    std::map<std::string, PluginCommand, std::less<>> commands;
};

}  // namespace kelvara::framework
