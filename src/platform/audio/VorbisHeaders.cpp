/*
 * Rebuilds the first two packets of an OGG stream from its pages, then walks the second one as a
 * Vorbis comment header. Each length is compared with the bytes that remain before it is used, and
 * the first mismatch ends the check with false.
 */
#include "platform/audio/VorbisHeaders.h"

#include <cstdint>
#include <vector>

namespace {

constexpr size_t PAGE_HEADER = 27;
constexpr int MAX_PAGES = 64; // the headers come first; a comment packet spread wider is no game clip

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The first two packets of the stream, put together from the pages' segments.
bool FirstTwoPackets(const std::string& bytes, std::vector<std::string>& packets) {
    std::string current;
    size_t at = 0;
    for (int page = 0; page < MAX_PAGES && packets.size() < 2; ++page) {
        if (at + PAGE_HEADER > bytes.size() || bytes.compare(at, 4, "OggS") != 0) return false;
        // Byte 26 counts the segments; their one-byte lengths follow the fixed header, and the
        // data follows that table.
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        size_t data = at + PAGE_HEADER + segments;
        if (data > bytes.size()) return false;
        for (size_t s = 0; s < segments && packets.size() < 2; ++s) {
            const size_t length = static_cast<unsigned char>(bytes[at + PAGE_HEADER + s]);
            if (data + length > bytes.size()) return false;
            current.append(bytes, data, length);
            data += length;
            // A length of 255 means the packet goes on, perhaps on the next page, so current
            // outlives the page loop. 600 bytes are stored as 255, 255, 90.
            if (length < 255) {
                packets.push_back(std::move(current));
                current.clear();
            }
        }
        at = data;
    }
    return packets.size() == 2;
}

} // namespace

bool VorbisHeaders::CommentsFit(const std::string& bytes) {
    std::vector<std::string> packets;
    if (!FirstTwoPackets(bytes, packets)) return false;
    const std::string& p = packets[1];
    if (p.size() < 7 + 4 || p[0] != 3 || p.compare(1, 6, "vorbis") != 0) return false;
    // 64 bits, so that adding a 32-bit length cannot wrap round.
    uint64_t at = 7;
    const uint64_t vendor = Le32(p, at);
    at += 4 + vendor;
    if (at + 4 > p.size()) return false;
    const uint64_t count = Le32(p, static_cast<size_t>(at));
    at += 4;
    // Each comment takes at least its 4-byte length, which bounds the count before the loop
    // starts.
    if (count > (p.size() - at) / 4) return false;
    for (uint64_t i = 0; i < count; ++i) {
        if (at + 4 > p.size()) return false;
        at += 4 + static_cast<uint64_t>(Le32(p, static_cast<size_t>(at)));
        if (at > p.size()) return false;
    }
    return true;
}
