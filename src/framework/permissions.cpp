/*
 * Builds the vocabulary of built-in permissions, expands a named set into commands, turns that
 * expansion into a grant table, and decides from the table whether a call may run.
 * default_set_authority chains the first three steps; admits then needs only the finished table
 * and the caller's origin and labels. Names change form on the way: a window command "title" is
 * the permission "allow-title" in its set and the key "plugin:window|title" in the table. Errors
 * pass upwards as Resultado, so an unknown name or a bad pattern yields no table at all.
 */
#include "framework/permissions.hpp"

#include <glib.h>

#include <array>
#include <utility>

#include "framework/core_families.hpp"

namespace kelvara::framework {
namespace {

// The umbrella's default set: every family's default set, in this order.
constexpr std::array<std::string_view, 9> umbrella_members{
    "core:path:default",    "core:event:default",     "core:window:default",
    "core:webview:default", "core:app:default",       "core:image:default",
    "core:resources:default", "core:menu:default",    "core:tray:default"};

constexpr std::string_view default_set_name = "default";
// Qualified set names nest at most this deep; guards against a set that names itself.
constexpr int deepest_expansion = 16;

// Gives a command `set_title` the permissions "allow-set-title" and "deny-set-title", whose
// records keep the command's own spelling. The default set holds allow names only, and a default
// that is absent from `commands` makes the set's expansion fail as an unknown permission.
PermissionEntry family_entry(const CoreFamily& family) {
    PermissionEntry entry;
    PermissionSet defaults{std::string(default_set_name), "", {}};
    for (std::string_view command : family.defaults) defaults.members.push_back(permission_name(true, command));
    entry.default_set = std::move(defaults);
    for (std::string_view command : family.commands) {
        std::string allow = permission_name(true, command);
        std::string deny = permission_name(false, command);
        entry.permissions.emplace(allow, PermissionRecord{allow, {std::string(command)}, {}, {}, {}, {}, {}});
        entry.permissions.emplace(deny, PermissionRecord{deny, {}, {std::string(command)}, {}, {}, {}, {}});
    }
    return entry;
}

// Appends to `out` depth first, so commands keep the order of the members and repeats stay in. On
// an error `out` is left partly filled, and expand_set drops it. The outermost set has depth 0, so
// a set that names itself is refused on reaching depth 17.
Resultado<void> expand_into(const PermissionVocabulary& vocabulary, std::string_view qualified, Expansion& out,
                            int depth) {
    if (depth > deepest_expansion) return error("permission set " + std::string(qualified) + " nests too deep");
    // Entry keys contain colons themselves, so only the last one divides: "core:window:default"
    // gives the entry "core:window" and the set "default".
    std::size_t colon = qualified.rfind(':');
    if (colon == std::string_view::npos) return error("not a qualified permission set: " + std::string(qualified));
    std::string_view entry_key = qualified.substr(0, colon);
    std::string_view set_name = qualified.substr(colon + 1);
    auto entry = vocabulary.find(entry_key);
    if (entry == vocabulary.end()) return error("unknown permission entry: " + std::string(entry_key));
    const PermissionSet* set = entry->second.set(set_name);
    if (!set) return error("unknown permission set: " + std::string(qualified));
    const std::string family(short_key(entry_key));
    for (const std::string& member : set->members) {
        if (member.find(':') != std::string::npos) {
            if (Resultado<void> nested = expand_into(vocabulary, member, out, depth + 1); !nested) return nested;
            continue;
        }
        auto permission = entry->second.permissions.find(member);
        if (permission == entry->second.permissions.end()) {
            return error("unknown permission " + member + " in " + std::string(entry_key));
        }
        // The subscript creates the family's list even when the permission adds nothing to it, so
        // a family with only allow permissions still gets an empty denied list.
        auto& allowed = out.allowed[family];
        allowed.insert(allowed.end(), permission->second.commands_allowed.begin(),
                       permission->second.commands_allowed.end());
        auto& denied = out.denied[family];
        denied.insert(denied.end(), permission->second.commands_denied.begin(),
                      permission->second.commands_denied.end());
    }
    return {};
}

// An empty list matches no label, so an entry without patterns grants nothing.
bool any_matches(const std::vector<LabelPattern>& patterns, std::string_view label) {
    for (const LabelPattern& pattern : patterns) {
        if (pattern.matches(label)) return true;
    }
    return false;
}

// A local entry ignores `remote_url`. A remote entry without an address pattern matches no caller,
// and a local caller matches no remote entry.
bool origin_matches(const GrantEntry& entry, const Caller& caller) {
    if (entry.local) return caller.local;
    return !caller.local && entry.remote_url && entry.remote_url->matches(caller.url);
}

// One and the same entry must fit both the origin and a label; a match on either the web view's
// label or the window's is enough.
bool grants(const std::vector<GrantEntry>& entries, const Caller& caller) {
    for (const GrantEntry& entry : entries) {
        if (!origin_matches(entry, caller)) continue;
        if (any_matches(entry.webviews, caller.webview_label) || any_matches(entry.windows, caller.window_label)) {
            return true;
        }
    }
    return false;
}

// Only the origin counts here. The label patterns of a denied entry are not consulted, so a denial
// holds for all windows of that origin.
bool denied_for(const PermissionTable& table, std::string_view key, const Caller& caller) {
    auto found = table.denied.find(key);
    if (found == table.denied.end()) return false;
    for (const GrantEntry& entry : found->second) {
        if (origin_matches(entry, caller)) return true;
    }
    return false;
}

}  // namespace

// The name "default" is answered before `sets` is searched, so a named set stored there under
// "default" is not reachable. The pointer refers into this entry and lasts no longer than it.
const PermissionSet* PermissionEntry::set(std::string_view name) const {
    if (name == default_set_name) return default_set ? &*default_set : nullptr;
    auto found = sets.find(name);
    return found == sets.end() ? nullptr : &found->second;
}

std::string permission_name(bool allow, std::string_view command) {
    std::string name = allow ? "allow-" : "deny-";
    for (char c : command) name.push_back(c == '_' ? '-' : c);
    return name;
}

// A family is reached through the umbrella only if umbrella_members lists its default set, and a
// listed name without a matching family makes expanding the umbrella fail.
PermissionVocabulary core_vocabulary() {
    PermissionVocabulary vocabulary;
    PermissionEntry umbrella;
    umbrella.default_set = PermissionSet{std::string(default_set_name), "", {}};
    for (std::string_view member : umbrella_members) umbrella.default_set->members.emplace_back(member);
    vocabulary.emplace(umbrella_key, std::move(umbrella));
    for (const CoreFamily& family : core_families()) vocabulary.emplace(family.key, family_entry(family));
    return vocabulary;
}

Resultado<Expansion> expand_set(const PermissionVocabulary& vocabulary, std::string_view qualified_name) {
    Expansion out;
    if (Resultado<void> done = expand_into(vocabulary, qualified_name, out, 0); !done) return error(done.mensaje());
    return out;
}

// Owns the GLib pattern. Copying is deleted because two owners would free it twice; copies of a
// LabelPattern share one instance through the shared_ptr instead.
struct LabelPattern::Compiled {
    GPatternSpec* spec;
    explicit Compiled(GPatternSpec* s) : spec(s) {}
    ~Compiled() { g_pattern_spec_free(spec); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
};

Resultado<LabelPattern> LabelPattern::compile(std::string text) {
    // GLib reads the pattern as a C string, so text with a NUL inside would otherwise be compiled
    // as the part before it.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) ||
        text.find('\0') != std::string::npos) {
        return error("invalid pattern: " + text);
    }
    auto compiled = std::make_shared<const Compiled>(g_pattern_spec_new(text.c_str()));
    return LabelPattern(std::move(text), std::move(compiled));
}

bool LabelPattern::matches(std::string_view label) const {
    // Matched on exactly the label's bytes: a label with a NUL in it matches nothing
    // that it does not spell out.
    std::string owned(label);
    // This refuses such a label even for the pattern "*".
    if (owned.find('\0') != std::string::npos) return false;
    return g_pattern_spec_match(compiled_->spec, owned.size(), owned.c_str(), nullptr);
}

std::string command_key(std::string_view family, std::string_view command) {
    return std::string(plugin_prefix) + std::string(family) + "|" + std::string(command);
}

// Divides at the first bar after the prefix, so "plugin:window|a|b" gives {"window", "a|b"}. Both
// views point into `name`, which must outlive them.
std::optional<CommandKey> parse_command_key(std::string_view name) {
    if (!name.starts_with(plugin_prefix)) return std::nullopt;
    std::string_view rest = name.substr(plugin_prefix.size());
    std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    return CommandKey{rest.substr(0, bar), rest.substr(bar + 1)};
}

// With no window patterns each command still gets an entry, but one that admits nobody. With
// nothing allowed in the expansion the patterns are not compiled, so a bad one goes unreported.
Resultado<PermissionTable> local_grant_table(const Expansion& expansion,
                                             const std::vector<std::string>& window_patterns) {
    PermissionTable table;
    for (const auto& [family, commands] : expansion.allowed) {
        for (const std::string& command : commands) {
            GrantEntry entry;
            for (const std::string& text : window_patterns) {
                Resultado<LabelPattern> pattern = LabelPattern::compile(text);
                if (!pattern) return error(pattern.mensaje());
                entry.windows.push_back(std::move(pattern).valor());
            }
            // A command listed twice just replaces its entry with an equal one, because all
            // entries here carry the same patterns.
            table.allowed[command_key(family, command)] = {std::move(entry)};
        }
    }
    table.own_command_manifest = false;
    return table;
}

Resultado<AuthorityData> default_set_authority(const std::vector<std::string>& window_patterns) {
    AuthorityData data;
    data.vocabulary = core_vocabulary();
    Resultado<Expansion> expansion = expand_set(data.vocabulary, std::string(umbrella_key) + ":default");
    if (!expansion) return error(expansion.mensaje());
    Resultado<PermissionTable> table = local_grant_table(*expansion, window_patterns);
    if (!table) return error(table.mensaje());
    data.table = std::move(table).valor();
    return data;
}

// A denial is looked up before any grant, so it wins when both exist. A command in neither list is
// refused.
bool admits(const PermissionTable& table, std::string_view name, const Caller& caller) {
    if (!name.starts_with(plugin_prefix)) {
        // An own command that does not pass here goes on to the table under its bare name, so a
        // remote page needs an explicit grant for it.
        if (caller.local && !table.own_command_manifest) return true;
    }
    if (denied_for(table, name, caller)) return false;
    auto allowed = table.allowed.find(name);
    if (allowed == table.allowed.end()) return false;
    return grants(allowed->second, caller);
}

}  // namespace kelvara::framework
