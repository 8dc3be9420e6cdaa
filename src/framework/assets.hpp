#pragma once
// The web files compiled into the program: a read-only table with a static perfect-hash lookup.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kelvara::framework {

// One file of the table; `offset` and `compressed_size` locate its brotli data in the blob.
struct AssetEntry {
    std::string_view key;
    std::size_t offset = 0;
    std::size_t compressed_size = 0;
    std::size_t size = 0;
};

// The inline-script hashes of one HTML page.
struct PageScriptHashes {
    std::string_view page;
    std::span<const std::string_view> hashes;
};

// Immutable after construction; every member function is safe from any thread at the same time.
class AssetTable {
public:
    constexpr AssetTable() = default;
    // `entries` are in slot order and `seeds` has one seed per bucket, both as the generator built them.
    constexpr AssetTable(std::span<const AssetEntry> entries, std::span<const std::uint32_t> seeds,
                         const std::uint8_t* blob, std::span<const std::string_view> script_hashes,
                         std::span<const PageScriptHashes> page_script_hashes)
        : entries_(entries),
          seeds_(seeds),
          blob_(blob),
          script_hashes_(script_hashes),
          page_script_hashes_(page_script_hashes) {}

    // The file's bytes, decompressed into a new buffer on every call; absent unless the key is
    // exactly one of the table's keys ("/" first, case-sensitive).
    std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;

    std::size_t size() const { return entries_.size(); }
    // The only slot where `key` can be stored; size() when the table is empty.
    std::size_t slot_for(std::string_view key) const;
    std::span<const AssetEntry> entries() const { return entries_; }
    std::span<const std::uint8_t> compressed(const AssetEntry& entry) const {
        return {blob_ + entry.offset, entry.compressed_size};
    }

    // "'sha256-" + Base64(SHA-256) + "'" of every ".js" file, in ascending byte order.
    std::span<const std::string_view> script_hashes() const { return script_hashes_; }
    std::span<const PageScriptHashes> page_script_hashes() const { return page_script_hashes_; }

private:
    std::span<const AssetEntry> entries_;
    std::span<const std::uint32_t> seeds_;
    const std::uint8_t* blob_ = nullptr;
    std::span<const std::string_view> script_hashes_;
    std::span<const PageScriptHashes> page_script_hashes_;
};

// The table compiled into this executable; defined by the one table library linked into it.
const AssetTable& embedded_assets();

}  // namespace kelvara::framework
