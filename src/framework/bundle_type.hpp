#pragma once
// How this copy of the program was installed, from what the system shows of it.
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::framework {

struct InstallFacts {
    std::string executable;           // the running executable's path
    std::optional<std::string> appimage;  // $APPIMAGE, set by the AppImage runtime
    std::string dpkg_list;            // the package manager's file list of the package, or ""
};

// "appimage", "deb", or nothing when it cannot tell.
std::optional<std::string> bundle_type(const InstallFacts& facts);

}  // namespace kelvara::framework
