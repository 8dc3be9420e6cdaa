/*
 * Tests the registry that sends a command to its plugin family, along with the built-in families
 * and the detection of the installed package type. The helper call builds a request from a command
 * key, dispatches it and returns the reply that the registry sent through a recording channel.
 * builtin gives a test a fresh registry with the built-in families, so tests do not share
 * registrations.
 */
#include "framework/plugin_registry.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "framework/app.hpp"
#include "framework/builtin_plugins.hpp"
#include "framework/bundle_type.hpp"
#include "framework/permissions.hpp"

namespace kelvara::framework {
namespace {

// Receives a reply in place of the web page. The answered flag tells a failed reply from no reply
// at all, as both leave success false.
struct Answer : Responder::Channel {
    bool answered = false;
    bool success = false;
    nlohmann::json value;
    void deliver(bool ok, std::string json_text) override {
        answered = true;
        success = ok;
        // Replies arrive as JSON text; parsing them lets tests compare values without depending on
        // spacing or quoting.
        value = nlohmann::json::parse(json_text);
    }
};

// Runs "plugin:<family>|<command>" through `registry` and gives its answer. The calls
// here never reach the application object.
Answer call(const PluginRegistry& registry, std::string_view name, nlohmann::json args = nlohmann::json::object()) {
    static App no_app(nullptr);
    // Shared with the Responder, so the channel outlives the dispatch. The result is copied out
    // right after dispatch returns, so a reply given later would be missed.
    auto answer = std::make_shared<Answer>();
    // value() throws if the name is not a well-formed key, so this helper cannot be used to test
    // malformed names.
    CommandKey key = parse_command_key(name).value();
    PluginCall plugin_call{no_app, std::string(key.family), std::string(key.command), std::move(args), {},
                           Sender{"main", "main", true, "kelvara://localhost/index.html"}, Responder(answer)};
    registry.dispatch(plugin_call);
    return *answer;
}

PluginRegistry builtin() {
    PluginRegistry registry;
    Resultado<void> done = register_builtin_plugins(registry);
    // EXPECT is needed here, since ASSERT returns without a value and cannot be used in a function
    // that returns a registry.
    EXPECT_TRUE(done) << done.mensaje();
    return registry;
}

TEST(BuiltinFamilies, RegisteredInTheFrameworksOrderWithoutTray) {
    // This is the order of registration, not alphabetical order as in the permission vocabulary.
    EXPECT_EQ(builtin().order(),
              (std::vector<std::string>{"path", "event", "window", "webview", "app", "resources", "image", "menu"}));
}

// Joins two separate sources: the grants of the default set and the commands the plugins really
// offer. A command that is granted but not implemented fails here. The tray family is granted yet
// has no plugin, so its absence is what is expected.
TEST(BuiltinFamilies, EveryAdmittedCommandHasAnAnswerExceptTray) {
    const PluginRegistry registry = builtin();
    Resultado<AuthorityData> authority = default_set_authority({"main"});
    ASSERT_TRUE(authority);
    for (const auto& [key, grants] : authority->table.allowed) {
        CommandKey parts = parse_command_key(key).value();
        const Plugin* family = registry.family(parts.family);
        if (parts.family == "tray") {
            EXPECT_EQ(family, nullptr);
            continue;
        }
        // Stops before the null pointer is dereferenced on the next line.
        ASSERT_NE(family, nullptr) << key;
        EXPECT_TRUE(family->commands.contains(parts.command)) << key;
    }
}

TEST(BuiltinFamilies, MissingFamiliesAndCommandsAnswerClearly) {
    const PluginRegistry registry = builtin();
    Answer tray = call(registry, "plugin:tray|new");
    EXPECT_TRUE(tray.answered);
    EXPECT_FALSE(tray.success);
    EXPECT_EQ(tray.value, "the tray command family is not available on this platform");
    // A family that exists but lacks the command gives a different message from a family that is
    // absent altogether.
    EXPECT_EQ(call(registry, "plugin:window|set_title").value, "Command plugin:window|set_title not found");
}

TEST(BuiltinFamilies, PathHelpersThroughTheRegistry) {
    const PluginRegistry registry = builtin();
    struct Case {
        const char* name;
        nlohmann::json args;
        bool success;
        nlohmann::json value;
    };
    // The resolve row starts with an absolute part, so its result does not depend on the working
    // folder. A null ext counts as not given, while the number 3 is an error; failures name the
    // full command key and the argument at fault.
    const std::vector<Case> cases = {
        {"plugin:path|normalize", {{"path", "/a/./b/../c"}}, true, "/a/c"},
        {"plugin:path|join", {{"paths", {"a", "b", "../c"}}}, true, "a/c"},
        {"plugin:path|resolve", {{"paths", {"/x", "y"}}}, true, "/x/y"},
        {"plugin:path|dirname", {{"path", "/a/b"}}, true, "/a"},
        {"plugin:path|basename", {{"path", "/a/b.txt"}, {"ext", ".txt"}}, true, "b"},
        {"plugin:path|basename", {{"path", "/a/b.txt"}, {"ext", nullptr}}, true, "b.txt"},
        {"plugin:path|extname", {{"path", "b.tar.gz"}}, true, ".gz"},
        {"plugin:path|is_absolute", {{"path", "a"}}, true, false},
        {"plugin:path|normalize", nlohmann::json::object(), false,
         "invalid args for command plugin:path|normalize: path must be a string"},
        {"plugin:path|basename", {{"path", "a"}, {"ext", 3}}, false,
         "invalid args for command plugin:path|basename: ext must be a string"},
        {"plugin:path|join", {{"paths", {"a", 1}}}, false,
         "invalid args for command plugin:path|join: paths must be an array of strings"},
        {"plugin:path|dirname", nlohmann::json::array({"/a"}), false,
         "invalid args for command plugin:path|dirname: the arguments must be a JSON object"},
    };
    for (const Case& c : cases) {
        Answer got = call(registry, c.name, c.args);
        EXPECT_EQ(got.success, c.success) << c.name << " " << c.args;
        EXPECT_EQ(got.value, c.value) << c.name << " " << c.args;
    }
}

TEST(Registry, KeysAreUniqueAndNotEmpty) {
    // Starts empty, so the refusals come from these calls alone: a repeated key and an empty one
    // are rejected and leave the order unchanged.
    PluginRegistry registry;
    EXPECT_TRUE(registry.add(Plugin{"image", {}}));
    EXPECT_FALSE(registry.add(Plugin{"image", {}}));
    EXPECT_FALSE(registry.add(Plugin{"", {}}));
    EXPECT_EQ(registry.order(), std::vector<std::string>{"image"});
}

TEST(BundleType, WhatTheInstallationShows) {
    struct Case {
        InstallFacts facts;
        std::optional<std::string> expected;
    };
    // A deb needs the executable's path as a whole line of the package's file list, with or
    // without a final newline; "/usr/bin/kelvara-old" does not count. An empty AppImage path is
    // treated as none, and an empty executable must not match the blank line in "\n".
    const std::vector<Case> cases = {
        {{"/usr/bin/kelvara", std::nullopt, "/.\n/usr\n/usr/bin\n/usr/bin/kelvara\n"}, "deb"},
        {{"/usr/bin/kelvara", std::nullopt, "/usr/bin/kelvara"}, "deb"},
        {{"/usr/bin/kelvara", std::nullopt, "/usr/bin/kelvara-old\n/usr/bin\n"}, std::nullopt},
        {{"/opt/k/kelvara", std::nullopt, ""}, std::nullopt},
        {{"/tmp/.mount_x/kelvara", "/home/u/Kelvara.AppImage", ""}, "appimage"},
        {{"/tmp/kelvara", "", ""}, std::nullopt},
        {{"", std::nullopt, "\n"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(bundle_type(c.facts), c.expected) << c.facts.executable;
}

}  // namespace
}  // namespace kelvara::framework
