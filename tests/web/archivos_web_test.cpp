/*
 * Follows a request path to its answer: the path is turned into a key, a perfect hash finds the
 * key's slot in the embedded table, and serve_asset returns the bytes with a content type or falls
 * back to the start page. The table is compared with the fixture folder, read from disk when the
 * tests run, so both must hold the same files. The tests of the hash layout make up their own keys
 * and do not depend on the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/asset_serving.hpp"
#include "framework/assets.hpp"
#include "framework/assets_hash.hpp"
#include "framework/mime.hpp"

namespace kelvara::framework {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using Bytes = std::vector<std::uint8_t>;

// Copies by length, so a NUL inside the text is kept. That is why literals containing one carry
// the sv suffix: without it they would end at the first NUL.
Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The fixture folder as it is on disk: key -> bytes.
std::map<std::string, Bytes> fixture_files() {
    std::map<std::string, Bytes> files;
    const fs::path root = KELVARA_FRENTE_PRUEBA;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The iterator also returns the folders themselves, which have no bytes and no key in the
        // table.
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps line endings as they are; translated ones would not match the embedded
        // bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        // Not "/" + temporary: GCC 12 warns falsely (-Wrestrict) on that at -O3.
        files[std::string("/").append(entry.path().lexically_relative(root).generic_string())] =
            Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(TablaWebTest, GuardaCadaArchivoDeLaCarpetaConSusBytes) {
    const AssetTable& table = embedded_assets();
    const auto files = fixture_files();
    // An empty folder would make the loops below pass without comparing anything.
    ASSERT_GT(files.size(), 15u);
    EXPECT_EQ(table.size(), files.size());
    for (const auto& [key, bytes] : files) {
        const auto found = table.get(key);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(*found, bytes) << key;
    }
    // The other direction: the loop above finds missing keys, this one finds keys that the folder
    // does not have.
    for (const AssetEntry& entry : table.entries()) EXPECT_TRUE(files.contains(std::string(entry.key))) << entry.key;
    EXPECT_TRUE(files.contains("/ayuda/guía.html"));
}

TEST(TablaWebTest, CadaClaveTieneSuPropiaRanura) {
    const AssetTable& table = embedded_assets();
    // Entries are stored in slot order, so an entry's index is the slot that its key must hash to.
    // If two keys shared a slot, one of them would fail here.
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        EXPECT_EQ(table.slot_for(table.entries()[slot].key), slot) << table.entries()[slot].key;
    }
}

TEST(TablaWebTest, SoloLaClaveExactaSeEncuentra) {
    const AssetTable& table = embedded_assets();
    // A perfect hash sends unknown keys to some slot as well, so only comparing the stored key can
    // refuse them. Near misses of real keys test that comparison: one character more, one less at
    // either end, or one changed.
    for (const AssetEntry& entry : table.entries()) {
        const std::string key(entry.key);
        EXPECT_FALSE(table.get(key + "x")) << key;
        EXPECT_FALSE(table.get(key.substr(0, key.size() - 1))) << key;
        EXPECT_FALSE(table.get(key.substr(1))) << key;
        for (std::size_t i = 0; i < key.size(); ++i) {
            std::string changed = key;
            // Flipping this bit swaps the case of an ASCII letter, "a" (0x61) to "A" (0x41), and
            // turns any other byte into a different one. The length stays the same, so a check of
            // length alone would not notice.
            changed[i] = static_cast<char>(changed[i] ^ 0x20);
            EXPECT_FALSE(table.get(changed)) << changed;
        }
    }
    // The table does not add a leading slash, ignore case or turn "/" into the start page. That
    // belongs to the steps before the lookup.
    for (std::string_view absent : {"index.html"sv, ""sv, "/"sv, "/INDEX.HTML"sv, "/formatos"sv, "/formatos/"sv}) {
        EXPECT_FALSE(table.get(absent)) << absent;
    }
}

TEST(TablaWebTest, ListaDeHashesDeScripts) {
    const AssetTable& table = embedded_assets();
    const auto files = fixture_files();
    const auto scripts = std::count_if(files.begin(), files.end(), [](const auto& f) { return f.first.ends_with(".js"); });
    const auto hashes = table.script_hashes();
    // count_if returns a signed number, hence the cast. One hash is expected for each key ending
    // in ".js".
    ASSERT_EQ(static_cast<std::ptrdiff_t>(hashes.size()), scripts);
    for (std::string_view hash : hashes) {
        // 8 characters of "'sha256-", 44 of base64 for the 32 bytes of the digest and the closing
        // quote make 53. Base64 of 32 bytes ends in exactly one "=".
        EXPECT_EQ(hash.size(), 53u) << hash;
        EXPECT_TRUE(hash.starts_with("'sha256-") && hash.ends_with("='")) << hash;
    }
    EXPECT_TRUE(std::is_sorted(hashes.begin(), hashes.end()));
    // SHA-256 of "export const saludo = 'hola';\n", computed apart with openssl and base64.
    EXPECT_NE(std::find(hashes.begin(), hashes.end(), "'sha256-MrEo+YdFOCxRnwes3Tk06eYghKx/yAKG2QXCjk+1g6o='"sv),
              hashes.end());
    EXPECT_TRUE(table.page_script_hashes().empty());
}

TEST(TablaWebTest, ConsultasSimultaneasDesdeVariosHilos) {
    const AssetTable& table = embedded_assets();
    const auto files = fixture_files();
    // Each thread counts in its own element, so no lock is needed, and the totals are read only
    // after every thread has been joined.
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < wrong.size(); ++t) {
        // t is copied because the loop changes it while the thread is starting; the rest outlives
        // the threads and is taken by reference.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                for (const auto& [key, bytes] : files) {
                    // A key that is not found compares unequal to any bytes, so misses are counted
                    // as well as wrong contents.
                    if (table.get(key) != bytes) ++wrong[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int count : wrong) EXPECT_EQ(count, 0);
}

TEST(TablaWebTest, TablaVaciaNoEncuentraNada) {
    const AssetTable empty;
    EXPECT_FALSE(empty.get("/index.html"));
    // "/" stands for the start page, which is missing here too, so the fallback itself must cope
    // with having nothing to serve.
    const ServedAsset served = serve_asset(empty, "/");
    EXPECT_TRUE(served.bytes.empty());
}

TEST(HashPerfectoTest, CadaClaveRecibeUnaRanuraDistinta) {
    for (std::size_t n : {1u, 2u, 3u, 131u, 5000u}) {
        std::vector<std::string> keys;
        std::vector<std::uint64_t> hashes;
        for (std::size_t i = 0; i < n; ++i) {
            keys.push_back("/assets/modulo-" + std::to_string(i * 7919) + ".js");
            hashes.push_back(asset_hash::key_hash(keys.back()));
        }
        const auto layout = asset_hash::build_layout(hashes);
        ASSERT_TRUE(layout) << n;
        ASSERT_EQ(layout->seeds.size(), asset_hash::bucket_count(n));
        std::set<std::size_t> used(layout->slots.begin(), layout->slots.end());
        // n different slots, the largest below n, means that exactly 0 to n - 1 are used: no gaps
        // and no sharing. The table can then be an array with one entry for each key.
        EXPECT_EQ(used.size(), n);
        EXPECT_LT(*used.rbegin(), n);
        for (std::size_t i = 0; i < n; ++i) {
            // Repeats the steps of a lookup: the hash picks a bucket, the bucket holds a seed, and
            // hash and seed together give the slot. It must match the slot recorded while
            // building, or a lookup would read another key's entry.
            const std::uint32_t seed = layout->seeds[asset_hash::bucket_of(hashes[i], layout->seeds.size())];
            ASSERT_EQ(asset_hash::slot_of(hashes[i], seed, n), layout->slots[i]) << n << ' ' << keys[i];
        }
    }
}

// Small front-ends are where the last buckets have the fewest free slots to land in: one set in
// about twenty failed when the seed search was cut short.
TEST(HashPerfectoTest, TodaCarpetaPequenaRecibeDistribucion) {
    for (int carpeta = 0; carpeta < 2000; ++carpeta) {
        // Sizes run from 5 to 64, and 2000 folders give each size at least 33 different sets.
        const std::size_t n = 5 + carpeta % 60;
        std::vector<std::uint64_t> hashes;
        for (std::size_t i = 0; i < n; ++i) {
            // The folder number is part of the key, so two folders of the same size still have
            // different hashes: folder 61 has 6 keys, from "/t61/f0.js" to "/t61/f5.js".
            hashes.push_back(asset_hash::key_hash("/t" + std::to_string(carpeta) + "/f" + std::to_string(i) + ".js"));
        }
        const auto layout = asset_hash::build_layout(hashes);
        ASSERT_TRUE(layout) << "carpeta " << carpeta << " con " << n << " claves";
        std::set<std::size_t> used(layout->slots.begin(), layout->slots.end());
        ASSERT_EQ(used.size(), n) << carpeta;
    }
}

TEST(HashPerfectoTest, DosClavesConElMismoHashNoTienenDistribucion) {
    const std::uint64_t h = asset_hash::key_hash("/index.html");
    // Equal hashes land in the same bucket and get the same slot with every seed, so no search can
    // part them and the result must be empty. The equal ones are kept apart in the list, so
    // comparing only neighbours would miss them.
    EXPECT_FALSE(asset_hash::build_layout({h, asset_hash::key_hash("/a.js"), h}));
}

TEST(ClaveDeRutaTest, Casos) {
    struct Caso {
        std::string_view path;
        std::string_view key;
    };
    // Escapes are decoded before the separators are tidied, so "/a%2Fb" gives "/a/b" and "/a%2F"
    // loses its final slash. Incomplete or non-hex escapes stay as written, and a byte that is not
    // valid UTF-8 becomes U+FFFD. "." segments go, but ".." is kept as text. "/./" ends as "/" and
    // not as the start page, which replaces only an empty path or "/".
    for (const Caso& c : {
             Caso{"", "/index.html"},
             Caso{"/", "/index.html"},
             Caso{"index.html", "/index.html"},
             Caso{"/a/b/", "/a/b"},
             Caso{"/a/b//", "/a/b"},
             Caso{"\\a\\\\b", "/a/b"},
             Caso{"/./a/./b/.", "/a/b"},
             Caso{"/./", "/"},
             Caso{"/a/../b", "/a/../b"},
             Caso{"/%41%62", "/Ab"},
             Caso{"/a%2Fb", "/a/b"},
             Caso{"/a%5Cb", "/a/b"},
             Caso{"/a%2", "/a%2"},
             Caso{"/a%zz", "/a%zz"},
             Caso{"/%C3%B1", "/ñ"},
             Caso{"/%FF", "/\xEF\xBF\xBD"},
             Caso{"/a%2F", "/a"},
         }) {
        EXPECT_EQ(asset_key_for(c.path), c.key) << '"' << c.path << '"';
    }
}

TEST(ServirArchivoTest, ReglaDeRespuesta) {
    const AssetTable& table = embedded_assets();
    struct Caso {
        std::string_view path;
        std::string_view served_key;
        std::string_view type;
    };
    const std::string_view katz = "/formatos/katz.pdf";
    const std::string_view start = "/index.html";
    // A key that is not in the table is also tried with ".html" and with "/index.html" added:
    // "/ayuda/guía" finds its page and "/ayuda" its index. Other extensions are not guessed, so
    // "/formatos/katz" gets the start page, and so does "/ayuda/sinba", a folder without an index.
    // Case matters in the path. "%ED" alone is not valid UTF-8, so it turns into U+FFFD and does
    // not match "í".
    for (const Caso& c : {
             Caso{"", start, "text/html"},
             Caso{"/", start, "text/html"},
             Caso{"/index.html", start, "text/html"},
             Caso{"/formatos/katz.pdf", katz, "application/pdf"},
             Caso{"/favicon.svg", start, "text/html"},
             Caso{"/FORMATOS/katz.pdf", start, "text/html"},
             Caso{"/formatos/KATZ.pdf", start, "text/html"},
             Caso{"/formatos/katz.pdf/", katz, "application/pdf"},
             Caso{"/formatos/katz%2Epdf", katz, "application/pdf"},
             Caso{"/formatos/katz%2epdf", katz, "application/pdf"},
             Caso{"\\formatos\\katz.pdf", katz, "application/pdf"},
             Caso{"//formatos//katz.pdf", katz, "application/pdf"},
             Caso{"/./formatos/./katz.pdf", katz, "application/pdf"},
             Caso{"/formatos/katz", start, "text/html"},
             Caso{"/formatos/linea-vida-20-59-mujer.pdf", "/formatos/linea-vida-20-59-mujer.pdf", "application/pdf"},
             Caso{"/assets/index-a1B2c3D4.js", "/assets/index-a1B2c3D4.js", "text/javascript"},
             Caso{"/assets/vendor-react-dom-Zz_9-xY0.js", "/assets/vendor-react-dom-Zz_9-xY0.js", "text/javascript"},
             Caso{"/assets/index-Q1w2E3r4.css", "/assets/index-Q1w2E3r4.css", "text/css"},
             Caso{"/assets/cie10-AbCdEf12.json", "/assets/cie10-AbCdEf12.json", "application/json"},
             Caso{"/icons.svg", "/icons.svg", "image/svg+xml"},
             Caso{"/assets/gobierno-mexico-0a1b2c3d.png", "/assets/gobierno-mexico-0a1b2c3d.png", "image/png"},
             Caso{"/assets/dmsans-latin-ext-K9k9K9k9.woff2", "/assets/dmsans-latin-ext-K9k9K9k9.woff2",
                  "application/font-woff"},
             Caso{"/ayuda/sinba/01-kelvara.png", "/ayuda/sinba/01-kelvara.png", "image/png"},
             Caso{"/assets/vacio-00000000.txt", "/assets/vacio-00000000.txt", "text/plain"},
             Caso{"/ayuda/gu%C3%ADa", "/ayuda/guía.html", "text/html"},
             Caso{"/ayuda", "/ayuda/index.html", "text/html"},
             Caso{"/ayuda/", "/ayuda/index.html", "text/html"},
             Caso{"/ayuda/sinba", start, "text/html"},
             Caso{"/ayuda/gu%EDa.html", start, "text/html"},
             Caso{"/%", start, "text/html"},
         }) {
        const ServedAsset served = serve_asset(table, c.path);
        const auto expected = table.get(c.served_key);
        // Stops if a row names a key that the fixture lacks, since the next line dereferences it.
        ASSERT_TRUE(expected) << c.served_key;
        EXPECT_EQ(served.bytes, *expected) << '"' << c.path << '"';
        EXPECT_EQ(served.mime_type, c.type) << '"' << c.path << '"';
    }
}

TEST(TipoDeContenidoTest, PorBytesInicialesYExtension) {
    struct Caso {
        std::string_view path;
        std::string_view bytes;
        std::string_view type;
    };
    // An ".svg" extension decides first, in any case, even over PNG bytes. Otherwise known leading
    // bytes beat the extension, so "%PDF" in a ".png" is a PDF. A tag counts only when it is
    // complete: "<br>" does, "<htmlx>" and "<b" do not. With nothing recognised the extension
    // decides, which is why an empty ".woff2" gets a different type from one with its signature.
    // What remains is plain text, or a byte stream if it holds binary bytes. The extension comes
    // from the last segment, so "/a.b/c" has none.
    for (const Caso& c : {
             Caso{"/a.html", "<!DOCTYPE html><html>", "text/html"},
             Caso{"/a", " \r\n\t<HTML lang=es>", "text/html"},
             Caso{"/a.txt", "<p>hola</p>", "text/html"},
             Caso{"/a.txt", "<br>", "text/html"},
             Caso{"/a.txt", "<htmlx>", "text/plain"},
             Caso{"/a.txt", "<b", "text/plain"},
             Caso{"/a.html", "solo texto", "text/html"},
             Caso{"/f.pdf", "%PDF-1.7\n", "application/pdf"},
             Caso{"/f.png", "%PDF-1.4", "application/pdf"},
             Caso{"/i", "\x89PNG\r\n\x1a\n\0\0"sv, "image/png"},
             Caso{"/i.jpg", "\xFF\xD8\xFF\xE0"sv, "image/jpeg"},
             Caso{"/i.bin", "GIF89a\x01\0"sv, "image/gif"},
             Caso{"/i.bin", "RIFF\x10\0\0\0WEBPVP8 "sv, "image/webp"},
             Caso{"/f.woff2", "wOF2\0\x01\0\0"sv, "application/font-woff"},
             Caso{"/f.woff", "wOFF\0\x01\0\0"sv, "application/font-woff"},
             Caso{"/f.woff2", "", "font/woff2"},
             Caso{"/a.js", "export const a = 1;", "text/javascript"},
             Caso{"/A.JS", "export const a = 1;", "text/javascript"},
             Caso{"/a.mjs", "", "text/javascript"},
             Caso{"/a.css", "body{}", "text/css"},
             Caso{"/a.json", "{}", "application/json"},
             Caso{"/a.svg", "<?xml version=\"1.0\"?><svg/>", "image/svg+xml"},
             Caso{"/a.svg", "<!-- x -->\n<svg/>", "image/svg+xml"},
             Caso{"/a.svg", "\x89PNG\r\n\x1a\n"sv, "image/svg+xml"},
             Caso{"/a.SVG", "<html>", "image/svg+xml"},
             Caso{"/sin-extension", "texto llano\n", "text/plain"},
             Caso{"/a.b/c", "texto", "text/plain"},
             Caso{"/datos.bin", "\x00\x02\x03"sv, "application/octet-stream"},
             Caso{"/vacio", "", "text/plain"},
         }) {
        const Bytes bytes = bytes_of(c.bytes);
        EXPECT_EQ(mime_type_for(c.path, bytes), c.type) << c.path << " / " << c.bytes;
    }
}

}  // namespace
}  // namespace kelvara::framework
