#include "framework/plugin_args.hpp"

#include "framework/permissions.hpp"

namespace kelvara::framework {
namespace {

Resultado<const nlohmann::json*> member(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> args = args_object(call);
    if (!args) return args;
    auto found = (*args)->find(key);
    if (found == (*args)->end()) return static_cast<const nlohmann::json*>(nullptr);
    return &*found;
}

}  // namespace

std::string invalid_args_message(const PluginCall& call, std::string_view why) {
    return "invalid args for command " + command_key(call.family, call.command) + ": " + std::string(why);
}

Resultado<const nlohmann::json*> args_object(const PluginCall& call) {
    const auto* json = std::get_if<nlohmann::json>(&call.body);
    if (!json || !json->is_object()) return error(invalid_args_message(call, "the arguments must be a JSON object"));
    return json;
}

Resultado<std::string> string_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> value = member(call, key);
    if (!value) return error(value.mensaje());
    if (!*value || !(*value)->is_string()) {
        return error(invalid_args_message(call, std::string(key) + " must be a string"));
    }
    return (*value)->get<std::string>();
}

Resultado<std::optional<std::string>> optional_string_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> value = member(call, key);
    if (!value) return error(value.mensaje());
    if (!*value || (*value)->is_null()) return std::optional<std::string>{};
    if (!(*value)->is_string()) return error(invalid_args_message(call, std::string(key) + " must be a string"));
    return std::optional<std::string>((*value)->get<std::string>());
}

Resultado<std::vector<std::string>> strings_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> value = member(call, key);
    if (!value) return error(value.mensaje());
    const std::string why = std::string(key) + " must be an array of strings";
    if (!*value || !(*value)->is_array()) return error(invalid_args_message(call, why));
    std::vector<std::string> out;
    for (const nlohmann::json& item : **value) {
        if (!item.is_string()) return error(invalid_args_message(call, why));
        out.push_back(item.get<std::string>());
    }
    return out;
}

Resultado<double> number_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> value = member(call, key);
    if (!value) return error(value.mensaje());
    if (!*value || !(*value)->is_number()) {
        return error(invalid_args_message(call, std::string(key) + " must be a number"));
    }
    return (*value)->get<double>();
}

}  // namespace kelvara::framework
