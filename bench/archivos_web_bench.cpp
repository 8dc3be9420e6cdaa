// Time to answer the largest compiled-in web file through the serving rule, next to a bare brotli
// decompression of the same compressed bytes, measured in the same run.
#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/asset_serving.hpp"
#include "framework/assets.hpp"

using namespace kelvara::framework;

namespace {

// Times every call on its own, sorts the times and takes the middle one, so a few slow runs do not
// shift the figure. With 31 runs that is index 15, the 16th smallest. An even count would give the
// upper of the two middle times. The count must be at least 1, as an empty list has no middle
// element.
template <typename F>
double median_ms(int runs, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    const AssetTable& table = embedded_assets();
    std::size_t total = 0, compressed = 0;
    // Needs a table with at least one entry. Among files of equal size the first one stays, as the
    // comparison below is strict.
    const AssetEntry* largest = &table.entries().front();
    for (const AssetEntry& entry : table.entries()) {
        total += entry.size;
        compressed += entry.compressed_size;
        if (entry.size > largest->size) largest = &entry;
    }
    std::printf("table: %zu files, %zu bytes, %zu compressed (%.0f %%)\n", table.size(), total, compressed,
                100.0 * static_cast<double>(compressed) / static_cast<double>(total));
    // The precision limits the print to the key's own length, so the key needs no terminating
    // null.
    std::printf("largest: %.*s, %zu bytes, %zu compressed\n", static_cast<int>(largest->key.size()),
                largest->key.data(), largest->size, largest->compressed_size);

    const std::string path(largest->key);
    constexpr int runs = 31;
    // Adding up the result sizes gives the timed work a visible effect, so the compiler cannot
    // drop it.
    std::size_t sink = 0;
    const double served = median_ms(runs, [&] { sink += serve_asset(table, path).bytes.size(); });

    // The lookup and the output buffer stay outside the timed call, so this figure holds the
    // decoding alone, into memory that is reused from run to run.
    const auto input = table.compressed(*largest);
    std::vector<std::uint8_t> output(largest->size);
    const double bare = median_ms(runs, [&] {
        // The decoder reads the buffer's capacity from this variable and writes the decoded length
        // back, so it is set again on every run.
        std::size_t size = output.size();
        BrotliDecoderDecompress(input.size(), input.data(), &size, output.data());
        sink += size;
    });

    // The same decode into a fresh buffer, as every answer gets one.
    const double bare_fresh = median_ms(runs, [&] {
        std::vector<std::uint8_t> fresh(largest->size);
        std::size_t size = fresh.size();
        BrotliDecoderDecompress(input.size(), input.data(), &size, fresh.data());
        // Reading one decoded byte makes the buffer's contents count as used, not just its length.
        sink += size + fresh[size / 2];
    });

    const double start_page = median_ms(1001, [&] { sink += serve_asset(table, "/").bytes.size(); });
    // One sample here is a pass over the whole table. The result of the lookup is dereferenced
    // directly, which relies on every listed key being found.
    const double whole = median_ms(5, [&] {
        for (const AssetEntry& entry : table.entries()) sink += table.get(entry.key)->size();
    });

    std::printf("serve_asset(largest): %8.3f ms\n", served);
    std::printf("bare brotli decode:   %8.3f ms   ratio %.3f\n", bare, served / bare);
    std::printf("bare, fresh buffer:   %8.3f ms   ratio %.3f\n", bare_fresh, served / bare_fresh);
    std::printf("serve_asset(\"/\"):     %8.4f ms\n", start_page);
    std::printf("every file once:      %8.3f ms\n", whole);
    // The exit code is 0 when bytes were counted and 1 when the sum is zero.
    return sink == 0;
}
