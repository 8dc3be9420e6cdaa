#include "framework/bundle_type.hpp"

namespace kelvara::framework {

std::optional<std::string> bundle_type(const InstallFacts& facts) {
    if (facts.appimage && !facts.appimage->empty()) return "appimage";
    if (!facts.executable.empty()) {
        // One path per line; the executable must be one of them, whole.
        std::string_view list = facts.dpkg_list;
        while (!list.empty()) {
            std::size_t end = list.find('\n');
            std::string_view line = list.substr(0, end);
            if (line == facts.executable) return "deb";
            if (end == std::string_view::npos) break;
            list.remove_prefix(end + 1);
        }
    }
    return std::nullopt;
}

}  // namespace kelvara::framework
