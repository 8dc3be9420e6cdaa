// The event family: pages listen for events and emit them to each other. Delivery runs
// the bridge script's callback in the listening page.
#include <limits>
#include <string>

#include "framework/builtin_plugins.hpp"
#include "framework/bridge_rules.hpp"
#include "framework/events.hpp"
#include "framework/gtk/app.impl.hpp"
#include "framework/gtk/window.impl.hpp"
#include "framework/plugin_args.hpp"

namespace kelvara::framework {
namespace {

std::string script_json(const nlohmann::json& value) {
    // ASCII only: no character of the payload can end the script's string early.
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

void deliver(App::Impl& app, const EventListener& listener, const nlohmann::json& payload) {
    auto window = app.windows.find(listener.window_label);
    if (window == app.windows.end() || !window->second->alive()) return;
    nlohmann::json event{{"event", listener.event}, {"id", listener.id}, {"payload", payload}};
    const std::string script = std::string(event_delivery_function) + "(" + std::to_string(listener.handler) + "," +
                               script_json(event) + ");";
    webkit_web_view_evaluate_javascript(window->second->view, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

Resultado<std::string> event_arg(const PluginCall& call) {
    Resultado<std::string> name = string_arg(call, "event");
    if (!name) return name;
    if (!valid_event_name(*name)) {
        return error(invalid_args_message(
            call, "event names may hold only letters, digits, \"-\", \"/\", \":\" and \"_\", and not be empty"));
    }
    return name;
}

Resultado<std::uint64_t> whole_number_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> args = args_object(call);
    if (!args) return error(args.mensaje());
    auto found = (*args)->find(key);
    if (found == (*args)->end() || !found->is_number_unsigned()) {
        return error(invalid_args_message(call, std::string(key) + " must be a whole number of 0 or more"));
    }
    return found->get<std::uint64_t>();
}

nlohmann::json payload_arg(const PluginCall& call) {
    const nlohmann::json& args = std::get<nlohmann::json>(call.body);
    auto found = args.find("payload");
    return found == args.end() ? nlohmann::json(nullptr) : *found;
}

void listen_command(PluginCall& call) {
    Resultado<std::string> event = event_arg(call);
    if (!event) return call.responder.reject(event.mensaje());
    Resultado<std::uint64_t> handler = whole_number_arg(call, "handler");
    if (!handler) return call.responder.reject(handler.mensaje());
    call.responder.resolve(call.app.impl().events.listen(*event, call.sender.window_label,
                                                         call.sender.webview_label, *handler));
}

void unlisten_command(PluginCall& call) {
    Resultado<std::string> event = event_arg(call);
    if (!event) return call.responder.reject(event.mensaje());
    Resultado<std::uint64_t> id = whole_number_arg(call, "eventId");
    if (!id) return call.responder.reject(id.mensaje());
    // Only the page's own listeners; a number it does not hold changes nothing.
    call.app.impl().events.unlisten(*event, *id, call.sender.webview_label);
    call.responder.resolve(nullptr);
}

void emit_command(PluginCall& call) {
    Resultado<std::string> event = event_arg(call);
    if (!event) return call.responder.reject(event.mensaje());
    emit_event(call.app, *event, payload_arg(call));
    call.responder.resolve(nullptr);
}

void emit_to_command(PluginCall& call) {
    Resultado<std::string> target = string_arg(call, "target");
    if (!target) return call.responder.reject(target.mensaje());
    Resultado<std::string> event = event_arg(call);
    if (!event) return call.responder.reject(event.mensaje());
    emit_event(call.app, *event, payload_arg(call), *target);
    call.responder.resolve(nullptr);
}

}  // namespace

void emit_event(App& app, std::string_view event, const nlohmann::json& payload,
                const std::optional<std::string>& target_label) {
    App::Impl& impl = app.impl();
    for (const EventListener& listener : impl.events.listeners_of(event, target_label)) deliver(impl, listener, payload);
}

Plugin make_event_plugin() {
    Plugin plugin{"event", {}};
    plugin.commands.emplace("emit", &emit_command);
    plugin.commands.emplace("emit_to", &emit_to_command);
    plugin.commands.emplace("listen", &listen_command);
    plugin.commands.emplace("unlisten", &unlisten_command);
    return plugin;
}

}  // namespace kelvara::framework
