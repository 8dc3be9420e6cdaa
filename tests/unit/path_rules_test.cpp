/*
 * Fixes the text rules for paths: normalizing, splitting, joining, resolving, and turning a named
 * system folder into a full path. The cases are tables of input and expected text, and the folders
 * come from a hand-filled SystemFolders, so the expected results do not depend on the machine's
 * own folders.
 */
#include "framework/path_rules.hpp"

#include <gtest/gtest.h>

namespace kelvara::framework::paths {
namespace {

struct OnePath {
    const char* path;
    const char* expected;
};

// A ".." cancels the part before it. With nothing left to cancel it is dropped in an absolute path
// and kept in a relative one: in "a/b/../../../c" two of them remove b and a, and the third stays,
// giving "../c". A trailing slash survives, but an empty result becomes ".".
TEST(PathRules, Normalize) {
    const OnePath cases[] = {
        {"", "."},           {".", "."},           {"./", "./"},          {"/", "/"},
        {"//", "/"},         {"/..", "/"},         {"/a/../../b", "/b"},  {"a/..", "."},
        {"a/../..", ".."},   {"../a/./b", "../a/b"}, {"a//b///c/", "a/b/c/"}, {"/a/b/./c/..", "/a/b"},
        {"a/b/../../../c", "../c"}, {"ñandú/./«x»", "ñandú/«x»"},
    };
    for (const OnePath& c : cases) EXPECT_EQ(normalize(c.path), c.expected) << '"' << c.path << '"';
}

TEST(PathRules, DirnameBasenameExtname) {
    // Trailing slashes do not count as a part, so "/a/b/" has the parent "/a". Exactly two leading
    // slashes are kept for "//a", while "///" shrinks to "/".
    const OnePath dirnames[] = {
        {"", "."}, {"a", "."}, {"/", "/"}, {"/a", "/"}, {"/a/b", "/a"}, {"/a/b/", "/a"},
        {"a/b//", "a"}, {"//a", "//"}, {"///", "/"}, {"a/b/c.txt", "a/b"},
    };
    for (const OnePath& c : dirnames) EXPECT_EQ(dirname(c.path), c.expected) << '"' << c.path << '"';
    const OnePath basenames[] = {
        {"", ""}, {"/", ""}, {"/a/b.txt", "b.txt"}, {"/a/b/", "b"}, {"a", "a"}, {"a//", "a"},
    };
    for (const OnePath& c : basenames) EXPECT_EQ(basename(c.path), c.expected) << '"' << c.path << '"';
    EXPECT_EQ(basename("/a/b.txt", ".txt"), "b");
    EXPECT_EQ(basename("/a/b.txt/", ".txt"), "b");
    // A suffix that is the whole name is not removed, or the result would be empty.
    EXPECT_EQ(basename("/a/.txt", ".txt"), ".txt");
    EXPECT_EQ(basename("/a/b.txt", ".pdf"), "b.txt");
    // A single leading dot marks a hidden name and starts no extension, so ".bashrc" has none.
    // Only the last dot counts, and it must lie in the last part: "/x.y/z" gives nothing.
    const OnePath extnames[] = {
        {"", ""}, {"a", ""}, {"a.txt", ".txt"}, {"a.tar.gz", ".gz"}, {".bashrc", ""}, {"a.", "."},
        {"..", ""}, {"...", "."}, {"/x.y/z", ""}, {"/x/a.b/", ".b"}, {"..a", ".a"},
    };
    for (const OnePath& c : extnames) EXPECT_EQ(extname(c.path), c.expected) << '"' << c.path << '"';
    for (const char* path : {"/", "/a", "//x"}) EXPECT_TRUE(is_absolute(path)) << path;
    for (const char* path : {"", "a", "./a", "C:/a", "~/a"}) EXPECT_FALSE(is_absolute(path)) << path;
}

TEST(PathRules, JoinAndResolve) {
    struct Case {
        std::vector<std::string> parts;
        const char* joined;
        const char* resolved;  // against /home/u
    };
    // join treats a later "/x" as one more piece, whereas resolve starts afresh from it: {"a",
    // "/x", "b"} gives "a/x/b" and "/x/b". resolve also drops the trailing slash and stops at the
    // root when ".." goes too far.
    const std::vector<Case> cases = {
        {{}, ".", "/home/u"},
        {{""}, ".", "/home/u"},
        {{"a", "b"}, "a/b", "/home/u/a/b"},
        {{"a", "", "b/"}, "a/b/", "/home/u/a/b"},
        {{"/x", "y", "..", "z"}, "/x/z", "/x/z"},
        {{"a", "/x", "b"}, "a/x/b", "/x/b"},
        {{"..", "..", ".."}, "../../..", "/"},
        {{"/a/", "/b/"}, "/a/b/", "/b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(join(c.parts), c.joined);
        EXPECT_EQ(resolve(c.parts, "/home/u"), c.resolved);
    }
    // With an empty base there is nothing to make the path absolute, so it stays relative.
    EXPECT_EQ(resolve({"a"}, ""), "a");
}

TEST(PathRules, ResolveDirectory) {
    // One folder is absent and another is an empty string; downloads and desktop must both fail
    // below, so an empty path is no more usable than a missing one.
    SystemFolders folders{"/home/u", "/home/u/.local/share", "/home/u/.config", "/home/u/.cache", "/tmp",
                          "/home/u/Documentos", std::nullopt, "/home/u/Imágenes", ""};
    struct Case {
        const char* directory;
        const char* relative;
        const char* expected;  // null: an error
    };
    const Case cases[] = {
        {"home", "", "/home/u"},
        {"data", "", "/home/u/.local/share"},
        {"config", "", "/home/u/.config"},
        {"cache", "", "/home/u/.cache"},
        {"temp", "", "/tmp"},
        {"documents", "", "/home/u/Documentos"},
        {"pictures", "x.png", "/home/u/Imágenes/x.png"},
        {"app_data", "", "/home/u/.local/share/mx.wendrosoft.kelvara"},
        {"app_config", "", "/home/u/.config/mx.wendrosoft.kelvara"},
        {"app_cache", "a/../b", "/home/u/.cache/mx.wendrosoft.kelvara/b"},
        {"app_log", "", "/home/u/.local/share/mx.wendrosoft.kelvara/logs"},
        {"downloads", "", nullptr},
        {"desktop", "", nullptr},
        {"Home", "", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        Resultado<std::string> got = resolve_directory(folders, "mx.wendrosoft.kelvara", c.directory, c.relative);
        if (c.expected) {
            // Ends the test with the error text instead of reading a value that is not there.
            ASSERT_TRUE(got) << c.directory << ": " << got.mensaje();
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got) << c.directory;
        }
    }
    EXPECT_EQ(resolve_directory(folders, "id", "downloads").mensaje(), "this system has no downloads folder");
    EXPECT_EQ(resolve_directory(folders, "id", "music").mensaje(), "unknown directory: music");
}

}  // namespace
}  // namespace kelvara::framework::paths
