#pragma once
// The texture file the content tools write and the game uploads as it stands: a checked header, then the
// texels with runs of empty (all-zero) texels left out. Decoding is a copy and a fill, with no inflating or
// unfiltering on the start's path; a web server's gzip compresses the texels on the wire.
//
// Layout, little-endian: "ZWTX", version (u32, 1), width, height, channels (1 or 4), payload bytes (u32
// each); then the payload: tokens until width * height texels are out, each a varint count of empty
// texels, a varint count of texels that follow as they are, and those texels' bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextureFile {
public:
    // No picture the game ships or reads is larger a side: a phone holds 4096 x 4096 RGBA (64 MiB).
    static constexpr int MAX_SIDE = 4096;
    static constexpr size_t HEADER_BYTES = 24;

    struct Header {
        int width = 0;
        int height = 0;
        int channels = 0;
        uint32_t payloadBytes = 0;
    };
    // The header of a file, checked against the cap, the channels and the bytes there are; false with
    // the reason in `problem`.
    static bool ReadHeader(std::string_view bytes, Header& header, std::string& problem);
    // The texels of a file whose header holds width x height x channels (what its index says): the
    // sizes are compared before anything is decoded. False with the reason in `problem`.
    static bool Decode(std::string_view bytes, int width, int height, int channels, std::vector<uint8_t>& texels,
                       std::string& problem);
    // The file of width x height texels of `channels` bytes each (rows from the top).
    static std::string Encode(const uint8_t* texels, int width, int height, int channels);
};
