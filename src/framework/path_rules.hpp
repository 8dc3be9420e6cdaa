#pragma once
// The path family's string helpers, with POSIX rules: "/" separates, a path is
// absolute when it begins with "/". Nothing here touches the disk.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.hpp"

namespace kelvara::framework::paths {

bool is_absolute(std::string_view path);
// "." and ".." resolved, repeated separators collapsed, a trailing "/" kept; "" gives ".".
std::string normalize(std::string_view path);
// The non-empty parts joined with "/", then normalised; nothing to join gives ".".
std::string join(const std::vector<std::string>& parts);
// From the right until a part is absolute, the rest against `cwd`; normalised, without a
// trailing "/".
std::string resolve(const std::vector<std::string>& parts, std::string_view cwd);
std::string dirname(std::string_view path);
// The last part; without `ext` when it ends with it and is not only it.
std::string basename(std::string_view path, std::string_view ext = {});
// From the last "." of the last part; "" when it has none, or only a leading one.
std::string extname(std::string_view path);

// The system folders the framework resolves, as this machine has them; absent when
// the system has no such folder.
struct SystemFolders {
    std::string home;
    std::string data;
    std::string config;
    std::string cache;
    std::string temp;
    std::optional<std::string> documents;
    std::optional<std::string> downloads;
    std::optional<std::string> pictures;
    std::optional<std::string> desktop;
};

// The folder named `directory` ("home", "data", "config", "cache", "documents",
// "downloads", "pictures", "desktop", "temp", and the application's own "app_data",
// "app_config", "app_cache", "app_log" under `identifier`), with `relative` joined on.
Resultado<std::string> resolve_directory(const SystemFolders& folders, std::string_view identifier,
                                         std::string_view directory, std::string_view relative = {});

}  // namespace kelvara::framework::paths
