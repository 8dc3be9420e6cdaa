#pragma once
// The command authority's data: the permission vocabulary of the built-in families,
// the permission table that a grant resolves to, and the rule that admits a call.
// Built once before the event loop starts, read-only afterwards: readers need no lock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/resultado.hpp"

namespace kelvara::framework {

struct PermissionSet {
    std::string identifier;
    std::string description;
    // A bare name is a permission of the set's own entry; "<entry key>:<set>" is
    // another entry's set.
    std::vector<std::string> members;
};

struct PermissionScope {
    std::optional<std::vector<nlohmann::json>> allow;
    std::optional<std::vector<nlohmann::json>> deny;
};

struct PermissionRecord {
    std::string identifier;
    std::vector<std::string> commands_allowed;
    std::vector<std::string> commands_denied;
    std::optional<std::string> description;
    std::optional<PermissionScope> scope;
    std::optional<std::vector<std::string>> platforms;
    std::optional<std::uint64_t> version;
};

struct PermissionEntry {
    std::optional<PermissionSet> default_set;
    std::map<std::string, PermissionRecord, std::less<>> permissions;
    std::map<std::string, PermissionSet, std::less<>> sets;
    std::optional<nlohmann::json> scope;

    // `default` names the default set; other names are looked up among the named sets.
    const PermissionSet* set(std::string_view name) const;
};

using PermissionVocabulary = std::map<std::string, PermissionEntry, std::less<>>;

// "allow-" / "deny-" + the command with every underscore turned into a hyphen.
std::string permission_name(bool allow, std::string_view command);

// The umbrella "core" first, then the nine families, each built from its command list
// and default set.
PermissionVocabulary core_vocabulary();

// What expanding a set gives: commands by family short key ("window"), in the order
// the sets named them.
struct Expansion {
    std::map<std::string, std::vector<std::string>, std::less<>> allowed;
    std::map<std::string, std::vector<std::string>, std::less<>> denied;
};

// Expands the set named "<entry key>:<set name>" (divided at the last colon), members
// in order, qualified members recursively. Fails on a name the vocabulary lacks.
Resultado<Expansion> expand_set(const PermissionVocabulary& vocabulary, std::string_view qualified_name);

// A glob pattern over labels or addresses, compiled once when made.
class LabelPattern {
public:
    // Fails when the pattern is not valid UTF-8.
    static Resultado<LabelPattern> compile(std::string text);
    bool matches(std::string_view label) const;
    const std::string& text() const { return text_; }

private:
    struct Compiled;
    LabelPattern(std::string text, std::shared_ptr<const Compiled> compiled)
        : text_(std::move(text)), compiled_(std::move(compiled)) {}
    std::string text_;
    std::shared_ptr<const Compiled> compiled_;
};

struct GrantEntry {
    bool local = true;                      // local origin; otherwise remote,
    std::optional<LabelPattern> remote_url; // ...matching this address pattern
    std::vector<LabelPattern> windows;
    std::vector<LabelPattern> webviews;
    std::optional<std::uint64_t> scope;
};

// Keys are "plugin:<short key>|<command>".
struct PermissionTable {
    std::map<std::string, std::vector<GrantEntry>, std::less<>> allowed;
    std::map<std::string, std::vector<GrantEntry>, std::less<>> denied;
    bool own_command_manifest = false;
};

struct AuthorityData {
    PermissionVocabulary vocabulary;
    PermissionTable table;
};

inline constexpr std::string_view plugin_prefix = "plugin:";

std::string command_key(std::string_view family, std::string_view command);

struct CommandKey {
    std::string_view family;
    std::string_view command;
};
// "plugin:window|title" → {"window", "title"}; absent for a name that is not a key.
std::optional<CommandKey> parse_command_key(std::string_view name);

// The table that grants `expansion` to pages of the local origin in windows whose
// label matches one of `window_patterns`. Fails when a pattern does not compile.
Resultado<PermissionTable> local_grant_table(const Expansion& expansion,
                                             const std::vector<std::string>& window_patterns);

// The vocabulary, and the umbrella's default set granted to local pages in the windows whose
// labels match `window_patterns`. Which windows get it is the application's choice.
Resultado<AuthorityData> default_set_authority(const std::vector<std::string>& window_patterns);

// Where a call really came from.
struct Caller {
    std::string_view window_label;
    std::string_view webview_label;
    bool local = false;
    std::string_view url;  // the page's address
};

// Admits or refuses one call: built-in commands ("plugin:…") by the table, own
// commands from local pages when no own-command manifest exists.
bool admits(const PermissionTable& table, std::string_view name, const Caller& caller);

}  // namespace kelvara::framework
