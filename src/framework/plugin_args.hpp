#pragma once
// Reading a built-in command's arguments and answering it. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/resultado.hpp"
#include "framework/plugin.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {

// "plugin:<family>|<command>", as the page called it.
std::string command_key(const PluginCall& call);

// The call's JSON arguments, which must be an object.
Resultado<const nlohmann::json*> object_args(const PluginCall& call);

// The member `name` of `args`, read as a resource id, a whole number, a text or a
// boolean; fails with a message naming the command and the member.
Resultado<ResourceId> id_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<std::uint64_t> count_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<std::string> text_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<bool> flag_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);

std::string invalid_args(const PluginCall& call, std::string_view why);

// A command whose body gives a JSON answer or an error text.
using JsonCommand = std::function<Resultado<nlohmann::json>(PluginCall& call)>;
PluginCommand answering(JsonCommand command);

}  // namespace kelvara::framework
