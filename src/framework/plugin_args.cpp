/*
 * Reads typed arguments out of a call's JSON body and turns a command's result into the call's
 * answer. Readers that take only a key start from the top-level object through member, while those
 * that take `args` can also read a nested object through present_member. The two differ on null:
 * member passes it on for the reader to judge, present_member reports it as missing. A reader
 * never answers the call itself; it returns an error text that starts with the command's full key,
 * and the command decides what to do with it.
 */
#include "framework/plugin_args.hpp"

#include <limits>

#include "framework/permissions.hpp"

namespace kelvara::framework {
namespace {

// Has three outcomes: an error when the body is not an object, a null pointer when the key is
// absent, and otherwise a pointer to the value, which may be JSON null. The pointer refers into
// call.body, so it holds only while the body is alive and unchanged.
Resultado<const nlohmann::json*> member(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> args = args_object(call);
    if (!args) return args;
    auto found = (*args)->find(key);
    if (found == (*args)->end()) return static_cast<const nlohmann::json*>(nullptr);
    return &*found;
}

Resultado<const nlohmann::json*> present_member(const PluginCall& call, const nlohmann::json& args,
                                                std::string_view name) {
    // nlohmann's find returns end() on a value that is not an object, so a wrong `args` is
    // reported as a missing member too.
    auto found = args.find(name);
    if (found == args.end() || found->is_null()) return error(invalid_args_message(call, "missing " + std::string(name)));
    return &*found;
}

}  // namespace

std::string invalid_args_message(const PluginCall& call, std::string_view why) {
    return "invalid args for command " + command_key(call.family, call.command) + ": " + std::string(why);
}

Resultado<const nlohmann::json*> args_object(const PluginCall& call) {
    // get_if gives a null pointer for a raw byte body, which therefore fails with the same message
    // as a JSON array or number.
    const auto* json = std::get_if<nlohmann::json>(&call.body);
    if (!json || !json->is_object()) return error(invalid_args_message(call, "the arguments must be a JSON object"));
    return json;
}

Resultado<std::string> string_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> value = member(call, key);
    if (!value) return error(value.mensaje());
    // The pointer is tested before it is followed, since an absent key arrives as a successful
    // null. JSON null fails as well, being no string.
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

// An empty array gives an empty vector. A single item of another type fails the whole argument, so
// no partial list gets out.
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

// Integers are accepted and converted, so 3 gives 3.0; whole numbers beyond 2^53 may lose
// precision in the double.
Resultado<double> number_arg(const PluginCall& call, std::string_view key) {
    Resultado<const nlohmann::json*> value = member(call, key);
    if (!value) return error(value.mensaje());
    if (!*value || !(*value)->is_number()) {
        return error(invalid_args_message(call, std::string(key) + " must be a number"));
    }
    return (*value)->get<double>();
}

Resultado<std::uint64_t> count_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = present_member(call, args, name);
    if (!value) return error(value.mensaje());
    // The parser stores 5 as unsigned, -1 as signed and 5.0 as floating point, so only the first
    // passes.
    if (!(*value)->is_number_unsigned()) {
        return error(invalid_args_message(call, std::string(name) + " must be a whole number of 0 or more"));
    }
    return (*value)->get<std::uint64_t>();
}

Resultado<ResourceId> id_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = present_member(call, args, name);
    if (!value) return error(value.mensaje());
    // The range is compared in 64 bits before the cast; a narrower ResourceId would otherwise wrap
    // a large number round to some other id.
    if (!(*value)->is_number_unsigned() || (*value)->get<std::uint64_t>() > std::numeric_limits<ResourceId>::max()) {
        return error(invalid_args_message(call, std::string(name) + " must be a resource id"));
    }
    return static_cast<ResourceId>((*value)->get<std::uint64_t>());
}

Resultado<std::string> text_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = present_member(call, args, name);
    if (!value) return error(value.mensaje());
    if (!(*value)->is_string()) return error(invalid_args_message(call, std::string(name) + " must be a text"));
    return (*value)->get<std::string>();
}

Resultado<bool> flag_arg(const PluginCall& call, const nlohmann::json& args, std::string_view name) {
    Resultado<const nlohmann::json*> value = present_member(call, args, name);
    if (!value) return error(value.mensaje());
    if (!(*value)->is_boolean()) return error(invalid_args_message(call, std::string(name) + " must be true or false"));
    return (*value)->get<bool>();
}

// The command runs to its end before the call is answered, so it must return its result and leave
// the responder alone, which takes one answer only.
PluginCommand answering(JsonCommand command) {
    return [command = std::move(command)](PluginCall& call) { answer(call, command(call)); };
}

}  // namespace kelvara::framework
