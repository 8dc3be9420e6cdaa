#pragma once
// Reading a built-in command's JSON arguments, with the bridge's wording for bad ones.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/resultado.hpp"
#include "framework/plugin.hpp"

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

}  // namespace kelvara::framework
