/*
 * Reads required members of a JSON object as counts, resource ids, texts or booleans, and wraps a
 * command so that its result answers the call. The readers share one lookup and return an error
 * text instead of answering, so a command can pass that error back and have the wrapper reject
 * with it.
 */
#include "framework/resource_args.hpp"

#include <limits>

namespace kelvara::framework {
namespace {

// Null counts as absent, so a value returned here is present and non-null, and the readers need
// only check its type. It points into `args`, which must outlive it.
Resultado<const nlohmann::json*> member(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    auto found = args.find(name);
    if (found == args.end() || found->is_null()) return error(invalid_args_message(call, "missing " + std::string(name)));
    return &*found;
}

}  // namespace

Resultado<std::uint64_t> count_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = member(call, args, name);
    if (!value) return error(value.mensaje());
    // The sign and the form both matter: 0 passes, while -1 and 2.0 are refused.
    if (!(*value)->is_number_unsigned()) {
        return error(invalid_args_message(call, std::string(name) + " must be a whole number of 0 or more"));
    }
    return (*value)->get<std::uint64_t>();
}

Resultado<ResourceId> id_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = member(call, args, name);
    if (!value) return error(value.mensaje());
    // The type test comes first, so the 64-bit read and the comparison see only unsigned values.
    if (!(*value)->is_number_unsigned() || (*value)->get<std::uint64_t>() > std::numeric_limits<ResourceId>::max()) {
        return error(invalid_args_message(call, std::string(name) + " must be a resource id"));
    }
    return static_cast<ResourceId>((*value)->get<std::uint64_t>());
}

Resultado<std::string> text_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = member(call, args, name);
    if (!value) return error(value.mensaje());
    if (!(*value)->is_string()) return error(invalid_args_message(call, std::string(name) + " must be a text"));
    return (*value)->get<std::string>();
}

Resultado<bool> flag_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = member(call, args, name);
    if (!value) return error(value.mensaje());
    if (!(*value)->is_boolean()) return error(invalid_args_message(call, std::string(name) + " must be true or false"));
    return (*value)->get<bool>();
}

// The command is moved into the closure and runs again for each call, so state it captures carries
// over between calls.
PluginCommand answering(JsonCommand command) {
    return [command = std::move(command)](PluginCall& call) {
        Resultado<nlohmann::json> answer = command(call);
        if (answer) {
            call.responder.resolve(*answer);
        } else {
            call.responder.reject(answer.mensaje());
        }
    };
}

}  // namespace kelvara::framework
