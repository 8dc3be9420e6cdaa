/*
 * Looks up a web file by perfect hash and decompresses it on demand. The key's hash picks a
 * bucket, and the bucket's seed picks the only slot to inspect.
 */
#include "framework/assets.hpp"

#include <brotli/decode.h>

#include "framework/assets_hash.hpp"

namespace kelvara::framework {

std::size_t AssetTable::slot_for(std::string_view key) const {
    if (entries_.empty()) return 0;
    const std::uint64_t h = asset_hash::key_hash(key);
    const std::uint32_t seed = seeds_[asset_hash::bucket_of(h, seeds_.size())];
    return asset_hash::slot_of(h, seed, entries_.size());
}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
    if (entries_.empty()) return std::nullopt;
    const AssetEntry& entry = entries_[slot_for(key)];
    // Unknown keys also land on some slot, so only this comparison tells a hit from a miss.
    if (entry.key != key) return std::nullopt;

    std::vector<std::uint8_t> bytes(entry.size);
    // An empty file is present with no bytes, unlike an absent one, and skips the decoder.
    if (bytes.empty()) return bytes;
    // Passed in as the buffer's capacity and overwritten with the number of bytes produced.
    std::size_t decoded = bytes.size();
    const BrotliDecoderResult result =
        BrotliDecoderDecompress(entry.compressed_size, blob_ + entry.offset, &decoded, bytes.data());
    // The generator checked every entry round-trips, so this only fails on a damaged executable.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) return std::nullopt;
    return bytes;
}

}  // namespace kelvara::framework
