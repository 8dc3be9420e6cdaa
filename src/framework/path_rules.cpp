/*
 * Implements the path rules as pure text work on "/"-separated strings: nothing here looks at the
 * disk, so links are not followed and paths need not exist. normalize_segments does the central
 * work of dropping "." and applying "..", and normalize and resolve put the leading slash back
 * around its result. join ends in normalize, extname builds on basename, and resolve_directory
 * uses join to place app folders and relative paths under the system's folders.
 */
#include "framework/path_rules.hpp"

#include <array>
#include <utility>

namespace kelvara::framework::paths {
namespace {

// The segments of `path` with "." dropped and ".." applied; ".." above the start is kept
// only when `above_root` allows it.
std::string normalize_segments(std::string_view path, bool above_root) {
    std::vector<std::string_view> kept;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." removes the part before it unless that is itself a kept "..". For "a/../../b"
            // this gives "../b" when above_root is set and "b" when it is not.
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
            } else if (above_root) {
                kept.push_back(part);
            }
            continue;
        }
        kept.push_back(part);
    }
    std::string out;
    for (std::string_view part : kept) {
        if (!out.empty()) out.push_back('/');
        out.append(part);
    }
    return out;
}

}  // namespace

bool is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string normalize(std::string_view path) {
    if (path.empty()) return ".";
    const bool absolute = is_absolute(path);
    const bool trailing = path.back() == '/';
    std::string out = normalize_segments(path, !absolute);
    // A relative path that cancels out, such as "a/..", becomes "."; an absolute one stays empty
    // here and gets its "/" in the return. The trailing slash is kept, so "a/../" gives "./".
    if (out.empty() && !absolute) out = ".";
    if (!out.empty() && trailing) out.push_back('/');
    return absolute ? "/" + out : out;
}

std::string join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined.push_back('/');
        joined += part;
    }
    return joined.empty() ? "." : normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, std::string_view cwd) {
    std::string resolved;
    bool absolute = false;
    // Walks from the last part to the first and stops at the first absolute one, so {"/a", "/b",
    // "c"} gives "/b/c". Index 0 stands for `cwd`, which is therefore used only when no part is
    // absolute.
    for (std::size_t i = parts.size() + 1; i-- > 0 && !absolute;) {
        std::string_view part = i == 0 ? cwd : std::string_view(parts[i - 1]);
        if (part.empty()) continue;
        resolved = std::string(part) + (resolved.empty() ? "" : "/" + resolved);
        absolute = is_absolute(part);
    }
    std::string out = normalize_segments(resolved, !absolute);
    if (absolute) return "/" + out;
    return out.empty() ? "." : out;
}

std::string dirname(std::string_view path) {
    if (path.empty()) return ".";
    const bool root = path.front() == '/';
    std::size_t end = std::string_view::npos;
    bool only_slashes = true;
    // Looks from the end for the slash before the last part, passing over trailing slashes:
    // "/a/b/" gives "/a". Index 0 is left out, so a slash there is handled by `root` below.
    for (std::size_t i = path.size() - 1; i >= 1; --i) {
        if (path[i] == '/') {
            if (!only_slashes) {
                end = i;
                break;
            }
        } else {
            only_slashes = false;
        }
    }
    if (end == std::string_view::npos) return root ? "/" : ".";
    // Two leading slashes are kept, so "//a" gives "//" and not "/".
    if (root && end == 1) return "//";
    return std::string(path.substr(0, end));
}

std::string basename(std::string_view path, std::string_view ext) {
    // The last part, trailing separators dropped.
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == '/') --end;
    if (end == 0) return "";
    std::size_t start = path.rfind('/', end - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    std::string_view base = path.substr(start, end - start);
    // The extension is cut only when something remains: ".txt" with ext ".txt" stays ".txt".
    if (!ext.empty() && base.size() > ext.size() && base.ends_with(ext)) base.remove_suffix(ext.size());
    return std::string(base);
}

std::string extname(std::string_view path) {
    std::string base = basename(path);
    if (base == "..") return "";
    std::size_t dot = base.rfind('.');
    // A dot at the start marks a hidden file and not an extension, so ".bashrc" gives nothing. A
    // final dot counts, so "a." gives ".".
    if (dot == std::string::npos || dot == 0) return "";
    return base.substr(dot);
}

Resultado<std::string> resolve_directory(const SystemFolders& folders, std::string_view identifier,
                                         std::string_view directory, std::string_view relative) {
    const std::string id(identifier);
    const std::array<std::pair<std::string_view, std::optional<std::string>>, 13> known{{
        {"home", folders.home},
        {"data", folders.data},
        {"config", folders.config},
        {"cache", folders.cache},
        {"documents", folders.documents},
        {"downloads", folders.downloads},
        {"pictures", folders.pictures},
        {"desktop", folders.desktop},
        {"temp", folders.temp},
        {"app_data", join({folders.data, id})},
        {"app_config", join({folders.config, id})},
        {"app_cache", join({folders.cache, id})},
        {"app_log", join({folders.data, id, "logs"})},
    }};
    for (const auto& [name, folder] : known) {
        if (name != directory) continue;
        if (!folder || folder->empty()) return error("this system has no " + std::string(name) + " folder");
        // `relative` is always appended, even with a leading slash: "/x" under "/home/u" gives
        // "/home/u/x". With no relative path the folder is returned as it is, without normalizing.
        return relative.empty() ? *folder : join({*folder, std::string(relative)});
    }
    return error("unknown directory: " + std::string(directory));
}

}  // namespace kelvara::framework::paths
