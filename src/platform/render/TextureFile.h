#pragma once
// The texture file the content tools write and the game uploads as it stands: a checked header, then the
// texels of every mip level with runs of empty (all-zero) texels left out. Decoding is a copy and a fill,
// with no inflating, unfiltering or filtering of levels on the start's path; a web server's gzip
// compresses the texels on the wire.
//
// Layout, little-endian: "ZWTX", version (u32, 1), width, height, channels (1 or 4), levels (1 to 13),
// payload bytes (u32 each); then the payload, level after level (each max(1, side / 2) of the one
// above): tokens until the level's texels are out, each a varint count of empty texels, a varint count of
// texels that follow as they are, and those texels' bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextureFile {
public:
    // No picture the game ships or reads is larger a side: a phone holds 4096 x 4096 RGBA (64 MiB).
    static constexpr int MAX_SIDE = 4096;
    static constexpr size_t HEADER_BYTES = 28;
    static constexpr int MAX_LEVELS = 13;

    struct Header {
        int width = 0;
        int height = 0;
        int channels = 0;
        int levels = 0;
        uint32_t payloadBytes = 0;
    };
    // The header of a file, checked against the cap, the channels and the bytes there are; false with
    // the reason in `problem`.
    static bool ReadHeader(std::string_view bytes, Header& header, std::string& problem);
    // The texels of a file whose header holds width x height x channels and 1 + below.size() levels (what
    // its index says): the sizes are compared before anything is decoded. Level 0 goes to `texels`, the
    // smaller ones to `below`. False with the reason in `problem`.
    static bool Decode(std::string_view bytes, int width, int height, int channels, int levels,
                       std::vector<uint8_t>& texels, std::vector<std::vector<uint8_t>>& below, std::string& problem);
    // The file of width x height texels of `channels` bytes each (rows from the top) and its smaller levels.
    static std::string Encode(const uint8_t* texels, int width, int height, int channels,
                              const std::vector<std::vector<uint8_t>>& below = {});
};
