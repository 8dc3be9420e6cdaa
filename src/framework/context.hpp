#pragma once
// The one record an application hands the framework before any window exists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"
#include "framework/permissions.hpp"

namespace kelvara::framework {

class AssetTable;

struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre;    // after "-", empty when absent
    std::string build;  // after "+", empty when absent
};

// Three dot-separated decimal numbers, then optional "-pre" and "+build".
Resultado<SemVer> parse_semver(std::string_view text);

// Absolute http(s) address with a host; what a development address must be.
bool is_web_address(std::string_view text);

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;  // names the per-user data folders
    std::string frontend_dist;
    std::string dev_url;
    std::vector<std::string> bundle_icons;
};

struct PackageInfo {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string crate_name;
};

// Pixels red, green, blue, alpha; rows top to bottom.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Context {
    Config config;
    const AssetTable* assets = nullptr;  // static, lives for the whole process
    std::optional<Image> default_window_icon;
    std::optional<std::vector<std::uint8_t>> app_icon;
    PackageInfo package_info;
    // The command authority's rules; with none, every built-in command is refused.
    AuthorityData authority;
};

}  // namespace kelvara::framework
