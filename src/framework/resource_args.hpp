#pragma once
// Reading the resource families' arguments (ids, counts, flags inside any JSON
// object) and answering their commands. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/resultado.hpp"
#include "framework/plugin.hpp"
#include "framework/plugin_args.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {

// The member `name` of `args`, read as a resource id, a whole number, a text or a
// boolean; fails with a message naming the command and the member.
Resultado<ResourceId> id_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<std::uint64_t> count_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<std::string> text_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);
Resultado<bool> flag_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name);

// A command whose body gives a JSON answer or an error text.
using JsonCommand = std::function<Resultado<nlohmann::json>(PluginCall& call)>;
PluginCommand answering(JsonCommand command);

}  // namespace kelvara::framework
