#pragma once
// The framework's registry of built-in command families, filled once at start-up in
// the framework's order and read-only afterwards. Main thread only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"
#include "framework/plugin.hpp"

namespace kelvara::framework {

class PluginRegistry {
public:
    // Fails for an empty or already registered key.
    Resultado<void> add(Plugin plugin);

    const Plugin* family(std::string_view key) const;
    // Keys in the order of registration.
    std::vector<std::string> order() const;

    // Runs an admitted call "plugin:<family>|<command>". A family that is not
    // registered answers that it is not available; a command it lacks, not found.
    void dispatch(PluginCall& call) const;

private:
    std::vector<Plugin> plugins_;
};

std::string family_unavailable_message(std::string_view family);

}  // namespace kelvara::framework
