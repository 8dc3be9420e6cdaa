/*
 * Checks the text rules of the bridge between web page and program: which addresses belong to the
 * app, how a command name is read from a request path, and how refusals are worded. The last test
 * ties the injected script to the same origin and path prefix constants.
 */
#include "framework/bridge_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelvara::framework {
namespace {

// A leading slash is not doubled, and an empty address becomes the root of the app host.
TEST(WindowAddress, WebFilesMapToTheAppSchemeAndOtherAddressesStay) {
    struct Case {
        const char* url;
        const char* address;
    } cases[] = {
        {"index.html", "kelvara://localhost/index.html"},
        {"/index.html", "kelvara://localhost/index.html"},
        {"formatos/katz.pdf", "kelvara://localhost/formatos/katz.pdf"},
        {"", "kelvara://localhost/"},
        {"about:blank", "about:blank"},
        {"http://127.0.0.1:8000/x.html", "http://127.0.0.1:8000/x.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(window_address(c.url), c.address) << c.url;
}

// The host is compared whole, so a longer name that starts with localhost is refused, as are a
// port or a user part. Path, query and fragment do not affect the answer.
TEST(LocalAddress, OnlyTheAppSchemeAndHostWithNothingElse) {
    struct Case {
        const char* uri;
        bool local;
    } cases[] = {
        {"kelvara://localhost/index.html", true},
        {"kelvara://localhost/", true},
        {"kelvara://localhost/index.html#/paciente/3?x=1", true},
        {"kelvara://localhost", true},
        {"kelvara://localhost:8080/index.html", false},
        {"kelvara://user@localhost/index.html", false},
        {"kelvara://localhost.evil.example/index.html", false},
        {"kelvara://otro/index.html", false},
        {"http://localhost/index.html", false},
        {"https://localhost/index.html", false},
        {"about:blank", false},
        {"", false},
        {"kelvara:/localhost/index.html", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_local_address(c.uri), c.local) << c.uri;
}

// The prefix must open the path and a name must follow it. Decoding applies to that name, so
// `a%2Fb` gives `a/b` and encoded spaces are kept; a broken escape such as `%zz` or `%4` yields no
// name at all.
TEST(CommandFromPath, DecodesTheNameAfterTheCallPrefix) {
    struct Case {
        const char* path;
        std::optional<std::string> name;
    } cases[] = {
        {"/__kelvara_ipc__/carpeta_escribir", "carpeta_escribir"},
        {"/__kelvara_ipc__/plugin%3Awindow%7Ctitle", "plugin:window|title"},
        {"/__kelvara_ipc__/%20carpeta_listar%20", " carpeta_listar "},
        {"/__kelvara_ipc__/a%2Fb", "a/b"},
        {"/__kelvara_ipc__/%C3%B1", "\xC3\xB1"},
        {"/__kelvara_ipc__/", std::nullopt},
        {"/__kelvara_ipc__", std::nullopt},
        {"/__kelvara_ipc__/%zz", std::nullopt},
        {"/__kelvara_ipc__/%4", std::nullopt},
        {"/index.html", std::nullopt},
        {"/x/__kelvara_ipc__/carpeta_listar", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(command_from_path(c.path), c.name) << c.path;
}

// The name is inserted unchanged, so an empty one leaves two spaces in a row.
TEST(BridgeMessages, TheBridgesOwnWording) {
    EXPECT_EQ(not_found_message("carpeta_Listar"), "Command carpeta_Listar not found");
    EXPECT_EQ(not_found_message(" carpeta_listar"), "Command  carpeta_listar not found");
    EXPECT_EQ(not_found_message(""), "Command  not found");
    EXPECT_EQ(origin_refused_message("carpeta_escribir"), "command carpeta_escribir not allowed on this origin");
    EXPECT_EQ(not_allowed_message("plugin:window|title"), "command plugin:window|title not allowed");
}

TEST(BridgeScript, PostsToTheAddressTheSchemeHandlerServes) {
    const std::string script(bridge_script());
    // The search includes both quotes, so the script must hold the address as one complete literal
    // with nothing added at either end.
    EXPECT_NE(script.find("'" + std::string(app_origin) + std::string(invoke_path_prefix) + "'"), std::string::npos);
    EXPECT_NE(script.find("__KELVARA_IPC__"), std::string::npos);
    EXPECT_NE(script.find("application/octet-stream"), std::string::npos);
}

}  // namespace
}  // namespace kelvara::framework
