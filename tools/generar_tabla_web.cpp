// Build-time generator of the web-files table: compresses every file of a front-end folder into
// one blob, finds the perfect-hash layout of their keys and writes the C++ table and the assembly
// that embeds the blob.
//
//   generar_tabla_web <front-end folder> <blob> <table.cpp> <blob.S> <blob symbol>
//
// The output depends only on the folder's names and bytes.
#include <brotli/decode.h>
#include <brotli/encode.h>
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "framework/assets_hash.hpp"

namespace fs = std::filesystem;
namespace asset_hash = kelvara::framework::asset_hash;

namespace {

// Large window, high but not maximal quality: near the best ratio at several times the speed of 11.
constexpr int brotli_quality = 9;
constexpr int brotli_window = 24;

struct File {
    std::string key;
    fs::path path;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> compressed;
    std::string error;
};

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "generar_tabla_web: " << message << '\n';
    std::exit(1);
}

std::optional<std::vector<std::uint8_t>> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::vector<File> collect(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fail("not a folder: " + folder.string());
    std::vector<File> files;
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string key = "/" + it->path().lexically_relative(folder).generic_string();
        if (!g_utf8_validate(key.data(), static_cast<gssize>(key.size()), nullptr)) {
            fail("file name is not UTF-8: " + it->path().string());
        }
        files.push_back(File{std::move(key), it->path(), {}, {}, {}});
    }
    if (ec) fail("cannot walk " + folder.string() + ": " + ec.message());
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.key < b.key; });
    if (std::none_of(files.begin(), files.end(), [](const File& f) { return f.key == "/index.html"; })) {
        // Every unknown address is answered with the start page, so there must be one.
        fail("the front-end folder has no index.html: " + folder.string());
    }
    return files;
}

void compress(File& file) {
    auto bytes = read_file(file.path);
    if (!bytes) {
        file.error = "cannot read " + file.path.string();
        return;
    }
    file.bytes = std::move(*bytes);
    std::size_t size = BrotliEncoderMaxCompressedSize(file.bytes.size());
    if (size == 0) size = file.bytes.size() + 1024;
    file.compressed.resize(size);
    if (!BrotliEncoderCompress(brotli_quality, brotli_window, BROTLI_MODE_GENERIC, file.bytes.size(),
                               file.bytes.data(), &size, file.compressed.data())) {
        file.error = "brotli failed on " + file.path.string();
        return;
    }
    file.compressed.resize(size);

    std::vector<std::uint8_t> back(file.bytes.size());
    std::size_t back_size = back.size();
    if (!back.empty() &&
        (BrotliDecoderDecompress(file.compressed.size(), file.compressed.data(), &back_size, back.data()) !=
             BROTLI_DECODER_RESULT_SUCCESS ||
         back_size != back.size() || back != file.bytes)) {
        file.error = "brotli round trip differs for " + file.path.string();
    }
}

void compress_all(std::vector<File>& files) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) compress(files[i]);
    };
    const unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < workers; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (const File& file : files) {
        if (!file.error.empty()) fail(file.error);
    }
}

std::string script_hash(const std::vector<std::uint8_t>& bytes) {
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(checksum, bytes.data(), static_cast<gssize>(bytes.size()));
    guint8 digest[32];
    gsize digest_size = sizeof digest;
    g_checksum_get_digest(checksum, digest, &digest_size);
    g_checksum_free(checksum);
    gchar* base64 = g_base64_encode(digest, digest_size);
    std::string text = "'sha256-" + std::string(base64) + "'";
    g_free(base64);
    return text;
}

// Every byte that is not plainly printable becomes an octal escape, so no name can break the literal.
std::string cpp_literal(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

std::string assembler_string(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void write_file(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) fail("cannot write " + path.string());
}

void write_text(const fs::path& path, const std::string& text) { write_file(path, text.data(), text.size()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) fail("usage: generar_tabla_web <folder> <blob> <table.cpp> <blob.S> <symbol>");
    const fs::path folder = argv[1];
    const fs::path blob_path = argv[2];
    const fs::path source_path = argv[3];
    const fs::path assembly_path = argv[4];
    const std::string symbol = argv[5];

    std::vector<File> files = collect(folder);
    compress_all(files);

    std::vector<std::uint64_t> hashes;
    for (const File& file : files) hashes.push_back(asset_hash::key_hash(file.key));
    const std::optional<asset_hash::Layout> layout = asset_hash::build_layout(hashes);
    if (!layout) fail("two file addresses share a 64-bit hash; change the hash function");

    std::vector<std::size_t> by_slot(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) by_slot[layout->slots[i]] = i;

    std::vector<std::uint8_t> blob;
    std::ostringstream entries;
    for (std::size_t i : by_slot) {
        const File& file = files[i];
        entries << "    {std::string_view(" << cpp_literal(file.key) << ", " << file.key.size() << "), "
                << blob.size() << "u, " << file.compressed.size() << "u, " << file.bytes.size() << "u},\n";
        blob.insert(blob.end(), file.compressed.begin(), file.compressed.end());
    }

    std::vector<std::string> scripts;
    for (const File& file : files) {
        if (file.key.ends_with(".js")) scripts.push_back(script_hash(file.bytes));
    }
    std::sort(scripts.begin(), scripts.end());

    std::ostringstream source;
    source << "// Generated by generar_tabla_web; do not edit.\n"
              "#include <cstdint>\n"
              "#include <span>\n"
              "#include <string_view>\n\n"
              "#include \"framework/assets.hpp\"\n\n"
              "extern \"C\" const std::uint8_t "
           << symbol
           << "[];\n\n"
              "namespace kelvara::framework {\n"
              "namespace {\n\n"
              "constexpr AssetEntry entries[] = {\n"
           << entries.str() << "};\n\nconstexpr std::uint32_t seeds[] = {";
    for (std::size_t b = 0; b < layout->seeds.size(); ++b) source << (b % 16 ? " " : "\n    ") << layout->seeds[b] << "u,";
    source << "\n};\n\n";
    if (scripts.empty()) {
        source << "constexpr std::span<const std::string_view> script_hashes{};\n";
    } else {
        source << "constexpr std::string_view script_hashes[] = {\n";
        for (const std::string& text : scripts) source << "    " << cpp_literal(text) << ",\n";
        source << "};\n";
    }
    source << "\nconstinit const AssetTable table{entries, seeds, " << symbol
           << ", script_hashes, {}};\n\n"
              "}  // namespace\n\n"
              "const AssetTable& embedded_assets() { return table; }\n\n"
              "}  // namespace kelvara::framework\n";

    std::string assembly = "    .section .rodata\n    .global " + symbol + "\n    .type " + symbol +
                           ", @object\n    .balign 16\n" + symbol + ":\n    .incbin " +
                           assembler_string(fs::absolute(blob_path).string()) +
                           "\n    .byte 0\n    .section .note.GNU-stack,\"\",@progbits\n";

    write_file(blob_path, blob.data(), blob.size());
    write_text(source_path, source.str());
    write_text(assembly_path, assembly);
    return 0;
}
