/*
 * Tests the permission system from its vocabulary down to the decision on a single command. The
 * program's own authority data supplies the real vocabulary and grant table, which are checked for
 * counts, names and order. Expansion turns a named set into allowed and denied commands per
 * family, and admits then weighs a command key and a caller against the table. Hand-built tables
 * cover what the program's own table lacks: remote grants, denials and a manifest for own
 * commands.
 */
#include "framework/permissions.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/assets.hpp"
#include "framework/core_families.hpp"
#include "host/contexto.hpp"

namespace kelvara::framework {
namespace {

// The expected size of one family: how many commands it has and how many of them its default set
// allows.
struct FamilyCounts {
    const char* key;
    std::size_t commands;
    std::size_t defaults;
};

// The commands add up to 165 and the defaults to 92, the totals the tests below rely on. A command
// added to a family or moved into its default set changes both this table and those totals.
constexpr FamilyCounts family_counts[] = {
    {"core:app", 16, 8},   {"core:event", 4, 4},       {"core:image", 5, 5},
    {"core:menu", 22, 22}, {"core:path", 8, 8},        {"core:resources", 1, 1},
    {"core:tray", 12, 12}, {"core:webview", 18, 4},    {"core:window", 79, 28},
};

// The program's own context, as start-up builds it.
const AuthorityData& program_authority() {
    // Built on the first call and kept until the program ends, so the tests share one context and
    // the references handed out stay valid.
    static const Context context = crear_contexto(embedded_assets());
    return context.authority;
}

// Lists the commands of the core families whether granted or not, so a test can show that nothing
// outside the expected set gets through. Keys use the short family name, as in
// "plugin:window|title" for "core:window".
std::vector<std::string> all_command_keys() {
    std::vector<std::string> keys;
    for (const CoreFamily& family : core_families()) {
        for (std::string_view command : family.commands) keys.push_back(command_key(short_key(family.key), command));
    }
    return keys;
}

TEST(Vocabulary, TenEntriesInKeyOrderWithTheirCounts) {
    const PermissionVocabulary& vocabulary = program_authority().vocabulary;
    std::vector<std::string> keys;
    for (const auto& [key, entry] : vocabulary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"core", "core:app", "core:event", "core:image", "core:menu", "core:path",
                                              "core:resources", "core:tray", "core:webview", "core:window"}));
    std::size_t commands = 0;
    std::size_t permissions = 0;
    std::size_t defaults = 0;
    for (const FamilyCounts& family : family_counts) {
        const PermissionEntry& entry = vocabulary.at(std::string(family.key));
        // One allowing and one denying permission per command: core:app has 16 commands and so 32
        // permissions. Over the nine families this makes 2 * 165 = 330.
        EXPECT_EQ(entry.permissions.size(), 2 * family.commands) << family.key;
        ASSERT_TRUE(entry.default_set) << family.key;
        EXPECT_EQ(entry.default_set->members.size(), family.defaults) << family.key;
        EXPECT_EQ(entry.default_set->identifier, "default");
        EXPECT_EQ(entry.default_set->description, "");
        EXPECT_TRUE(entry.sets.empty());
        EXPECT_FALSE(entry.scope);
        commands += family.commands;
        permissions += entry.permissions.size();
        defaults += entry.default_set->members.size();
    }
    EXPECT_EQ(commands, 165u);
    EXPECT_EQ(permissions, 330u);
    EXPECT_EQ(defaults, 92u);
}

TEST(Vocabulary, TheUmbrellaNamesTheNineDefaultSetsAndHoldsNoPermission) {
    const PermissionEntry& core = program_authority().vocabulary.at("core");
    EXPECT_TRUE(core.permissions.empty());
    ASSERT_TRUE(core.default_set);
    // The vectors are compared in order, and this order is not alphabetical: the umbrella keeps
    // its own sequence although the vocabulary is walked by key.
    EXPECT_EQ(core.default_set->members,
              (std::vector<std::string>{"core:path:default", "core:event:default", "core:window:default",
                                        "core:webview:default", "core:app:default", "core:image:default",
                                        "core:resources:default", "core:menu:default", "core:tray:default"}));
}

// permission_name turns underscores into hyphens, while the record keeps the command as it is
// called. The permission "allow-set-icon" therefore lists the command "set_icon", and confusing
// the two spellings makes a lookup fail.
TEST(Vocabulary, EachCommandHasOneAllowingAndOneDenyingPermission) {
    const PermissionVocabulary& vocabulary = program_authority().vocabulary;
    for (const CoreFamily& family : core_families()) {
        const PermissionEntry& entry = vocabulary.at(std::string(family.key));
        for (std::string_view command : family.commands) {
            const PermissionRecord& allow = entry.permissions.at(permission_name(true, command));
            const PermissionRecord& deny = entry.permissions.at(permission_name(false, command));
            EXPECT_EQ(allow.identifier, permission_name(true, command));
            EXPECT_EQ(allow.commands_allowed, std::vector<std::string>{std::string(command)});
            EXPECT_TRUE(allow.commands_denied.empty());
            EXPECT_EQ(deny.commands_denied, std::vector<std::string>{std::string(command)});
            EXPECT_TRUE(deny.commands_allowed.empty());
            EXPECT_FALSE(allow.description || allow.scope || allow.platforms || allow.version);
        }
        // Every allow- name sorts before every deny- name.
        bool seen_deny = false;
        for (const auto& [name, record] : entry.permissions) {
            if (name.starts_with("deny-")) seen_deny = true;
            EXPECT_FALSE(seen_deny && name.starts_with("allow-")) << name;
        }
    }
}

TEST(Vocabulary, NamesAndLookups) {
    const PermissionVocabulary& vocabulary = program_authority().vocabulary;
    struct Case {
        const char* entry;
        const char* name;
        bool found;
    };
    // Permissions exist for commands outside the default set too: core:app has "allow-exit"
    // although exit is not granted by default. A name is found only in its own family, and the
    // umbrella entry has none.
    const Case cases[] = {
        {"core:tray", "allow-set-show-menu-on-left-click", true},
        {"core:menu", "allow-set-as-windows-menu-for-nsapp", true},
        {"core:window", "allow-set-visible-on-all-workspaces", true},
        {"core:window", "deny-set-visible-on-all-workspaces", true},
        {"core:window", "allow-set_visible_on_all_workspaces", false},
        {"core:app", "allow-exit", true},
        {"core:window", "allow-exit", false},
        {"core", "allow-exit", false},
        {"core:resources", "allow-close", true},
        {"core:resources", "deny-close", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vocabulary.at(c.entry).permissions.contains(c.name), c.found) << c.entry << " " << c.name;
    }
    const PermissionEntry& resources = vocabulary.at("core:resources");
    EXPECT_EQ(resources.permissions.size(), 2u);
    EXPECT_EQ(resources.default_set->members, std::vector<std::string>{"allow-close"});
    // Compares addresses: set returns a pointer to the stored default set itself, not to a copy.
    EXPECT_EQ(vocabulary.at("core:window").set("default"), &*vocabulary.at("core:window").default_set);
    EXPECT_EQ(vocabulary.at("core:window").set("other"), nullptr);
}

// Expansion follows the umbrella's members into the nine family sets and collects the commands
// under short family keys. Both maps hold a key for each family, even when the denied list is
// empty, which is why at() can be used on denied.
TEST(Expansion, TheUmbrellaGivesTheNinetyTwoDefaultCommandsAndNoDenial) {
    Resultado<Expansion> expansion = expand_set(program_authority().vocabulary, "core:default");
    ASSERT_TRUE(expansion) << expansion.mensaje();
    std::size_t allowed = 0;
    for (const CoreFamily& family : core_families()) {
        const std::string key(short_key(family.key));
        const std::vector<std::string>& commands = expansion->allowed.at(key);
        // In the default set's own order.
        EXPECT_EQ(commands, std::vector<std::string>(family.defaults.begin(), family.defaults.end())) << key;
        EXPECT_TRUE(expansion->denied.at(key).empty()) << key;
        allowed += commands.size();
    }
    EXPECT_EQ(allowed, 92u);
    EXPECT_EQ(expand_set(program_authority().vocabulary, "core:path:default")->allowed.at("path").size(), 8u);
}

TEST(Expansion, UnknownNamesFail) {
    const PermissionVocabulary& vocabulary = program_authority().vocabulary;
    // "core" alone fails because it names an entry without a set; the others miss at the family,
    // at the set, or have no name at all.
    for (const char* name : {"core", "core:nope:default", "core:window:other", "nope:default", ""}) {
        EXPECT_FALSE(expand_set(vocabulary, name)) << name;
    }
    // A set that names itself ends instead of looping.
    PermissionVocabulary looping;
    looping["x"].default_set = PermissionSet{"default", "", {"x:default"}};
    EXPECT_FALSE(expand_set(looping, "x:default"));
}

// The expanded default set becomes one table entry per command key, each bound to the window label
// "main" and to local pages.
TEST(GrantTable, NinetyTwoLocalGrantsForTheWindowMain) {
    const PermissionTable& table = program_authority().table;
    EXPECT_EQ(table.allowed.size(), 92u);
    EXPECT_TRUE(table.denied.empty());
    EXPECT_FALSE(table.own_command_manifest);
    for (const auto& [key, entries] : table.allowed) {
        // Must stop here on an empty list, because front() on the next line needs an element.
        ASSERT_EQ(entries.size(), 1u) << key;
        const GrantEntry& entry = entries.front();
        EXPECT_TRUE(entry.local);
        EXPECT_FALSE(entry.remote_url);
        ASSERT_EQ(entry.windows.size(), 1u);
        EXPECT_EQ(entry.windows.front().text(), "main");
        EXPECT_TRUE(entry.webviews.empty());
        EXPECT_FALSE(entry.scope);
    }
    // The table is ordered by key, so its two ends show that the range runs from the app family to
    // the window family.
    EXPECT_EQ(table.allowed.begin()->first, "plugin:app|bundle_type");
    EXPECT_EQ(table.allowed.rbegin()->first, "plugin:window|title");
}

struct Admission {
    const char* name;
    bool admitted;
};

TEST(CommandAuthority, TheLocalPageInMain) {
    // Many rows reuse a command name across families, because the family is part of the key:
    // set_title is granted for tray but not for window. Keys are matched exactly, so a capital
    // letter or a trailing space is refused. Names without the "plugin:" prefix are own commands
    // and pass, since this table has no manifest for them.
    const Admission cases[] = {
        {"plugin:window|title", true},
        {"plugin:window|set_title", false},
        {"plugin:tray|set_title", true},
        {"plugin:resources|close", true},
        {"plugin:window|close", false},
        {"plugin:image|new", true},
        {"plugin:menu|new", true},
        {"plugin:tray|new", true},
        {"plugin:event|listen", true},
        {"plugin:event|unlisten", true},
        {"plugin:event|emit", true},
        {"plugin:event|emit_to", true},
        {"plugin:menu|set_icon", true},
        {"plugin:tray|set_icon", true},
        {"plugin:window|set_icon", false},
        {"plugin:menu|set_enabled", true},
        {"plugin:window|set_enabled", false},
        {"plugin:menu|is_enabled", true},
        {"plugin:window|is_enabled", true},
        {"plugin:app|exit", false},
        {"plugin:app|name", true},
        {"plugin:window|create", false},
        {"plugin:nope|title", false},
        {"plugin:window|nope", false},
        {"plugin:window", false},
        {"plugin:", false},
        {"plugin:Window|title", false},
        {"plugin:window|title ", false},
        // Own commands, whether the handler has them or not.
        {"carpeta_escribir", true},
        {"no_existe", true},
        {"", true},
    };
    const Caller main{"main", "main", true, "kelvara://localhost/index.html"};
    for (const Admission& c : cases) {
        EXPECT_EQ(admits(program_authority().table, c.name, main), c.admitted) << c.name;
    }
    // The webview family has 18 commands and 4 defaults; these are the other 14, none of which may
    // be admitted.
    for (std::string_view command : {"clear_all_browsing_data", "create_webview", "create_webview_window", "print",
                                     "reparent", "set_webview_auto_resize", "set_webview_background_color",
                                     "set_webview_focus", "set_webview_position", "set_webview_size",
                                     "set_webview_zoom", "webview_close", "webview_hide", "webview_show"}) {
        EXPECT_FALSE(admits(program_authority().table, command_key("webview", command), main)) << command;
    }
    std::size_t admitted = 0;
    // Each true adds one, so the sum over all 165 keys must equal the 92 grants. A command
    // admitted by mistake would raise it even if no table above names it.
    for (const std::string& key : all_command_keys()) admitted += admits(program_authority().table, key, main);
    EXPECT_EQ(admitted, 92u);
}

TEST(CommandAuthority, OtherWindowsGetNoBuiltInCommandButTheirOwnCommands) {
    // Near misses of "main": other case, one letter more or less, a leading space, and an empty
    // label. They show that the label is compared whole and exactly.
    for (const char* label : {"impresion-0", "impresion-1", "Main", "main2", "mai", " main", "MAIN", ""}) {
        // The web view's label does not stand in for the window's: no web-view pattern exists.
        const Caller caller{label, "main", true, "kelvara://localhost/index.html"};
        for (const std::string& key : all_command_keys()) {
            EXPECT_FALSE(admits(program_authority().table, key, caller)) << label << " " << key;
        }
        EXPECT_TRUE(admits(program_authority().table, "carpeta_listar", caller)) << label;
    }
}

// The window label matches the grants here, so the page's origin alone causes the refusal. Own
// commands are refused too, even though a local page may call them without a grant.
TEST(CommandAuthority, ARemotePageInMainGetsNothing) {
    const Caller remote{"main", "main", false, "http://127.0.0.1:8000/index.html"};
    for (const std::string& key : all_command_keys()) {
        EXPECT_FALSE(admits(program_authority().table, key, remote)) << key;
    }
    for (const char* own : {"carpeta_escribir", "carpeta_listar", "abrir_pdf", "no_existe"}) {
        EXPECT_FALSE(admits(program_authority().table, own, remote)) << own;
    }
}

TEST(CommandAuthority, DenialsRemoteGrantsAndPatterns) {
    auto pattern = [](const char* text) { return LabelPattern::compile(text).valor(); };
    PermissionTable table;
    // A new GrantEntry applies to local pages, so only the window pattern has to be set here.
    GrantEntry printing;
    printing.windows.push_back(pattern("impresion-*"));
    table.allowed["plugin:window|title"].push_back(printing);
    GrantEntry remote;
    // A remote grant needs local switched off and a URL pattern. The window is left open and the
    // web view must be "main", so the caller's window label "otra" does not matter.
    remote.local = false;
    remote.remote_url = pattern("https://example.org/*");
    remote.webviews.push_back(pattern("main"));
    table.allowed["plugin:app|name"].push_back(remote);
    table.allowed["plugin:app|version"].push_back(printing);
    // An entry with no label patterns matches whatever the window, so this denial reaches the
    // print window that the line above has just granted.
    table.denied["plugin:app|version"].push_back(GrantEntry{});

    const Caller print{"impresion-7", "impresion-7", true, "kelvara://localhost/index.html"};
    const Caller remote_main{"otra", "main", false, "https://example.org/a"};
    const Caller remote_elsewhere{"otra", "main", false, "https://example.com/a"};
    const Caller local_main{"otra", "main", true, "kelvara://localhost/index.html"};
    EXPECT_TRUE(admits(table, "plugin:window|title", print));
    // The pattern "impresion-*" requires the hyphen, so the bare label "impresion" does not match.
    EXPECT_FALSE(admits(table, "plugin:window|title", Caller{"impresion", "impresion", true, ""}));
    EXPECT_TRUE(admits(table, "plugin:app|name", remote_main));
    EXPECT_FALSE(admits(table, "plugin:app|name", remote_elsewhere));
    EXPECT_FALSE(admits(table, "plugin:app|name", local_main));  // local never matches a remote grant
    EXPECT_FALSE(admits(table, "plugin:app|version", print));    // a matching denial wins
    EXPECT_FALSE(admits(table, "plugin:app|version", remote_main));
    EXPECT_FALSE(admits(table, "carpeta_listar", remote_main));
    // Changed last because it alters how own commands are judged for the whole table; the refusal
    // just above concerns a remote caller and does not depend on it.
    table.own_command_manifest = true;
    EXPECT_FALSE(admits(table, "carpeta_listar", local_main));  // with a manifest, own commands need a grant
}

TEST(LabelPatterns, GlobMatchingOfWholeLabels) {
    struct Case {
        const char* pattern;
        const char* label;
        bool matches;
    };
    // A pattern has to cover the entire label. "*" may stand for nothing, so "impresion-*" accepts
    // "impresion-", while "?" takes exactly one character and refuses the two in "impresion-12".
    const Case cases[] = {
        {"main", "main", true},        {"main", "Main", false},       {"main", "main2", false},
        {"main", "xmain", false},      {"main", "", false},           {"impresion-*", "impresion-0", true},
        {"impresion-*", "impresion-", true}, {"impresion-?", "impresion-12", false}, {"*", "", true},
    };
    for (const Case& c : cases) {
        Resultado<LabelPattern> pattern = LabelPattern::compile(c.pattern);
        ASSERT_TRUE(pattern);
        EXPECT_EQ(pattern->matches(c.label), c.matches) << c.pattern << " " << c.label;
    }
    // The byte 0xFF cannot occur in UTF-8, so the pattern is refused when compiled and not when
    // matched.
    EXPECT_FALSE(LabelPattern::compile("ma\xffin"));
    // The label is six bytes with a NUL after "main". A comparison that stopped at the NUL would
    // wrongly match it.
    EXPECT_FALSE(LabelPattern::compile("main").valor().matches(std::string("main\0x", 6)));
}

TEST(CommandKeys, ShapeOfAKey) {
    EXPECT_EQ(command_key("window", "title"), "plugin:window|title");
    auto key = parse_command_key("plugin:window|title");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->family, "window");
    EXPECT_EQ(key->command, "title");
    EXPECT_FALSE(parse_command_key("plugin:window"));
    EXPECT_FALSE(parse_command_key("Plugin:window|title"));
    EXPECT_FALSE(parse_command_key("carpeta_listar"));
    // Only the first bar separates family from command; later ones belong to the command.
    EXPECT_EQ(parse_command_key("plugin:a|b|c")->command, "b|c");
}

}  // namespace
}  // namespace kelvara::framework
