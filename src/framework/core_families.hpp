#pragma once
// The framework's nine built-in command families as the permission vocabulary knows
// them: each family's commands and the members of its default set.
#include <span>
#include <string_view>

namespace kelvara::framework {

struct CoreFamily {
    std::string_view key;                        // "core:window"
    std::span<const std::string_view> commands;  // byte order of the names
    std::span<const std::string_view> defaults;  // default set, in its stored member order
};

// The nine families in the byte order of their keys.
std::span<const CoreFamily> core_families();

// "core:window" → "window".
std::string_view short_key(std::string_view entry_key);

inline constexpr std::string_view umbrella_key = "core";

}  // namespace kelvara::framework
