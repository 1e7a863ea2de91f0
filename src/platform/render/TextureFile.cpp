/*
 * Packs a texture's mip levels into one byte string by leaving out runs of empty texels, and
 * unpacks them again. Encode writes the header, then each level as tokens, and fills in the
 * payload size last. Decode checks the header against the expected sizes before it unpacks
 * anything, then reads the levels in the same order with one shared read position. Input is taken
 * as possibly damaged: counts are bounded by the texels still due and the bytes still there, and a
 * failure leaves the outputs empty.
 */
#include "platform/render/TextureFile.h"

#include "platform/render/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char MAGIC[4] = {'Z', 'W', 'T', 'X'};
constexpr uint32_t VERSION = 1;

// Lowest byte first. The caller must have checked that four bytes are there. The cast to uint8_t
// matters: where char is signed, a byte of 0x80 or more would otherwise spread ones over the
// higher bits.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

void WriteU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02.
void WriteVarint(std::string& out, size_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// A count of at most `limit`; false for one cut short, longer than 5 bytes or beyond the limit.
bool ReadVarint(std::string_view bytes, size_t& at, size_t limit, size_t& value) {
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= bytes.size()) return false;
        const uint8_t b = static_cast<uint8_t>(bytes[at++]);
        value |= static_cast<size_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return value <= limit;
    }
    return false;
}

bool IsEmpty(const uint8_t* texel, int channels) {
    for (int c = 0; c < channels; ++c)
        if (texel[c]) return false;
    return true;
}
} // namespace

// The reasons are worded to follow a file's name. The header is filled only after the last check,
// so a refused file leaves it untouched.
bool TextureFile::ReadHeader(std::string_view bytes, Header& header, std::string& problem) {
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, 4) != 0) {
        problem = "is no texture file";
        return false;
    }
    if (ReadU32(bytes, 4) != VERSION) {
        problem = "is a texture file of another version";
        return false;
    }
    // Kept unsigned until checked, so a huge stored value fails the upper limit instead of turning
    // negative.
    const uint32_t width = ReadU32(bytes, 8), height = ReadU32(bytes, 12), channels = ReadU32(bytes, 16);
    const uint32_t levels = ReadU32(bytes, 20), payload = ReadU32(bytes, 24);
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        problem = "is " + std::to_string(width) + " x " + std::to_string(height) + " texels, beyond 1 to " +
                  std::to_string(MAX_SIDE) + " a side";
        return false;
    }
    if (channels != 1 && channels != 4) {
        problem = "has " + std::to_string(channels) + " channels (1 or 4)";
        return false;
    }
    if (levels < 1 || levels > MAX_LEVELS) {
        problem = "has " + std::to_string(levels) + " levels (1 to " + std::to_string(MAX_LEVELS) + ")";
        return false;
    }
    // Cannot wrap below zero, since the first check made sure of the header's length.
    if (payload != bytes.size() - HEADER_BYTES) {
        problem = "is cut short or has bytes beyond its texels";
        return false;
    }
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.channels = static_cast<int>(channels);
    header.levels = static_cast<int>(levels);
    header.payloadBytes = payload;
    return true;
}

namespace {
// One level's tokens from `at` on, appended run by run so each texel is written once (no zeroing first).
bool DecodeLevel(std::string_view bytes, size_t& at, size_t count, int channels, std::vector<uint8_t>& texels) {
    texels.clear();
    ReservePixels(texels, count * channels);
    size_t done = 0;
    while (done < count) {
        // The order of the tests matters: the second limit uses the empty count just read. With 10
        // texels due and 4 empty, at most 6 may follow. A token yielding no texel is refused, so
        // each round makes progress, and the literal bytes must be there before they are copied.
        size_t empty = 0, literal = 0;
        if (!ReadVarint(bytes, at, count - done, empty) || !ReadVarint(bytes, at, count - done - empty, literal) ||
            (empty == 0 && literal == 0) || bytes.size() - at < literal * channels)
            return false;
        texels.insert(texels.end(), empty * channels, 0);
        const auto* from = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        texels.insert(texels.end(), from, from + literal * channels);
        at += literal * channels;
        done += empty + literal;
    }
    return true;
}

// Example with one channel: 0 0 0 0 0 7 0 8 becomes the counts 5 and 3, then the bytes 7 0 8,
// because the single 0 between is too short a gap to split on. A level with nothing in it is one
// token with no literal texels.
void EncodeLevel(std::string& out, const uint8_t* texels, size_t count, int channels) {
    // Runs shorter than this cost more in tokens than they save.
    constexpr size_t SHORTEST_GAP = 4;
    size_t i = 0;
    while (i < count) {
        size_t empty = 0;
        while (i + empty < count && IsEmpty(texels + (i + empty) * channels, channels)) ++empty;
        size_t end = i + empty;
        // The literal run goes on until an empty run long enough to be worth a token.
        while (end < count) {
            size_t gap = 0;
            while (end + gap < count && gap < SHORTEST_GAP && IsEmpty(texels + (end + gap) * channels, channels))
                ++gap;
            // Empty texels at the very end get a token of their own however few they are, with a
            // literal count of 0.
            if (gap >= SHORTEST_GAP || end + gap == count) break;
            // Takes in the short gap and the filled texel that ended it. So a run without leading
            // empties still holds at least one texel, and the 0, 0 token that DecodeLevel refuses
            // is never written.
            end += gap + 1;
        }
        WriteVarint(out, empty);
        WriteVarint(out, end - i - empty);
        out.append(reinterpret_cast<const char*>(texels + (i + empty) * channels), (end - i - empty) * channels);
        i = end;
    }
}
} // namespace

bool TextureFile::Decode(std::string_view bytes, int width, int height, int channels, int levels,
                         std::vector<uint8_t>& texels, std::vector<std::vector<uint8_t>>& below, std::string& problem) {
    Header header;
    texels.clear();
    below.clear();
    if (!ReadHeader(bytes, header, problem)) return false;
    if (header.width != width || header.height != height || header.channels != channels || header.levels != levels) {
        problem = "is " + std::to_string(header.width) + " x " + std::to_string(header.height) + " x " +
                  std::to_string(header.channels) + " in " + std::to_string(header.levels) + " levels, not the indexed " +
                  std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(channels) + " in " +
                  std::to_string(levels);
        return false;
    }
    size_t at = HEADER_BYTES;
    // ReadHeader has made sure of at least one level, and the comparison ties the argument to it,
    // so this cannot go negative.
    below.resize(static_cast<size_t>(levels - 1));
    for (int level = 0; level < levels; ++level) {
        if (!DecodeLevel(bytes, at, static_cast<size_t>(width) * height, channels, level ? below[level - 1] : texels)) {
            problem = "has texels that do not add up to its size";
            texels.clear();
            below.clear();
            return false;
        }
        // From here width and height mean the next level's size: 5 x 3 goes to 2 x 1, then 1 x 1.
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    // The header's payload size only matches the file's length; whether the tokens use all of it
    // shows only now.
    if (at != bytes.size()) {
        problem = "has bytes beyond its texels";
        texels.clear();
        below.clear();
        return false;
    }
    return true;
}

// Nothing is checked here: each entry of `below` must hold exactly the halved size of the level
// above, as that many texels are read from it.
std::string TextureFile::Encode(const uint8_t* texels, int width, int height, int channels,
                                const std::vector<std::vector<uint8_t>>& below) {
    std::string out(MAGIC, 4);
    WriteU32(out, VERSION);
    WriteU32(out, static_cast<uint32_t>(width));
    WriteU32(out, static_cast<uint32_t>(height));
    WriteU32(out, static_cast<uint32_t>(channels));
    WriteU32(out, static_cast<uint32_t>(below.size() + 1));
    WriteU32(out, 0); // the payload's size, known at the end
    EncodeLevel(out, texels, static_cast<size_t>(width) * height, channels);
    for (const std::vector<uint8_t>& level : below) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        EncodeLevel(out, level.data(), static_cast<size_t>(width) * height, channels);
    }
    const uint32_t payload = static_cast<uint32_t>(out.size() - HEADER_BYTES);
    // Offset 24 follows the magic and five u32 fields, where the 0 was written.
    for (int b = 0; b < 4; ++b) out[24 + b] = static_cast<char>((payload >> (8 * b)) & 0xff);
    return out;
}
