#pragma once
// The perfect-hash functions shared by the build-time table generator and the lookup.
// Changing them changes every generated table; both sides include this one header.
// build_layout runs at build time only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvara::framework::asset_hash {

constexpr std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// One pass over the key; bucket and slot are both derived from it.
constexpr std::uint64_t key_hash(std::string_view key) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return mix(h ^ key.size());
}

// About four keys per bucket keeps the tables small and the seed search short.
constexpr std::size_t bucket_count(std::size_t keys) { return keys == 0 ? 0 : (keys + 3) / 4; }

constexpr std::size_t bucket_of(std::uint64_t h, std::size_t buckets) { return (h >> 32) % buckets; }

constexpr std::size_t slot_of(std::uint64_t h, std::uint32_t seed, std::size_t slots) {
    return mix(h + (static_cast<std::uint64_t>(seed) + 1) * 0x9e3779b97f4a7c15ULL) % slots;
}

struct Layout {
    std::vector<std::uint32_t> seeds;  // one per bucket
    std::vector<std::size_t> slots;    // the slot of each key, in the order the hashes were given
};

// Hash and displace: buckets are placed largest first, each with the first seed that sends all
// its keys to free slots. One slot per key. Absent only when two keys share a 64-bit hash: any
// other set is placed, however long the last small buckets take to land in the few free slots.
inline std::optional<Layout> build_layout(const std::vector<std::uint64_t>& hashes) {
    const std::size_t n = hashes.size();
    std::vector<std::uint64_t> sorted(hashes);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;
    const std::size_t buckets = bucket_count(n);
    std::vector<std::vector<std::size_t>> members(buckets);
    for (std::size_t i = 0; i < n; ++i) members[bucket_of(hashes[i], buckets)].push_back(i);

    std::vector<std::size_t> order(buckets);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return members[a].size() > members[b].size(); });

    Layout layout{std::vector<std::uint32_t>(buckets, 0), std::vector<std::size_t>(n, 0)};
    std::vector<bool> taken(n, false);
    std::vector<std::size_t> tried;
    for (std::size_t b : order) {
        if (members[b].empty()) continue;
        bool placed = false;
        // A bucket of k keys with f of n slots free lands with odds near (f/n)^k per seed: a few
        // thousand tries at worst for the sizes seen, and distinct hashes always land in the end.
        for (std::uint64_t seed = 0; seed <= UINT32_MAX && !placed; ++seed) {
            tried.clear();
            placed = true;
            for (std::size_t key : members[b]) {
                const std::size_t slot = slot_of(hashes[key], static_cast<std::uint32_t>(seed), n);
                if (taken[slot] || std::find(tried.begin(), tried.end(), slot) != tried.end()) {
                    placed = false;
                    break;
                }
                tried.push_back(slot);
            }
            if (!placed) continue;
            layout.seeds[b] = static_cast<std::uint32_t>(seed);
            for (std::size_t j = 0; j < members[b].size(); ++j) {
                layout.slots[members[b][j]] = tried[j];
                taken[tried[j]] = true;
            }
        }
        if (!placed) return std::nullopt;
    }
    return layout;
}

}  // namespace kelvara::framework::asset_hash
