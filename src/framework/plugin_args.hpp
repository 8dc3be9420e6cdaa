#pragma once
// Reading a built-in command's JSON arguments, with the bridge's wording for bad ones, and
// answering from a result.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/resultado.hpp"
#include "framework/plugin.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {

// "invalid args for command plugin:<family>|<command>: <why>"
std::string invalid_args_message(const PluginCall& call, std::string_view why);

// The call's JSON object; a raw body or any other JSON value is an error.
Resultado<const nlohmann::json*> args_object(const PluginCall& call);

Resultado<std::string> string_arg(const PluginCall& call, std::string_view key);
// Absent or null gives nothing.
Resultado<std::optional<std::string>> optional_string_arg(const PluginCall& call, std::string_view key);
Resultado<std::vector<std::string>> strings_arg(const PluginCall& call, std::string_view key);
Resultado<double> number_arg(const PluginCall& call, std::string_view key);

// The member `name` of `args` (the arguments or an object inside them), read as a resource
// id, a whole number, a text or a boolean; absent or null is "missing <name>".
Resultado<ResourceId> id_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<std::uint64_t> count_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<std::string> text_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<bool> flag_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);

// Resolves the call with the value, or rejects it with the message.
template <typename T>
void answer(PluginCall& call, const Resultado<T>& result) {
    if (result) {
        call.responder.resolve(*result);
    } else {
        call.responder.reject(result.mensaje());
    }
}

// A command whose body gives a JSON answer or an error text.
using JsonCommand = std::function<Resultado<nlohmann::json>(PluginCall& call)>;
PluginCommand answering(JsonCommand command);

}  // namespace kelvara::framework
