/*
 * Checks that texture files come back as they were written and that damaged or oversized texture
 * files and PNGs are refused. Most bad inputs start as a sound file in which a header field or the
 * payload is replaced, so the decoder meets one chosen fault at a time. A refusal has to give the
 * expected reason, and the table cases also require the output to be left empty.
 */
#include "support/TempDir.h"

#include "platform/Files.h"
#include "platform/render/ImageIo.h"
#include "platform/render/MipChain.h"
#include "platform/render/TextureFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Overwrites four bytes in place and does not lengthen the string, so at + 3 must lie inside it.
// The texture header is little-endian and PNG is big-endian: 4096 is written as 00 10 00 00 for
// the first and 00 00 10 00 for the second.
void Put32(std::string& b, size_t at, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (bigEndian ? 24 - 8 * i : 8 * i));
}

// The header of a file with these payload bytes in place of its own.
std::string WithPayload(const std::string& file, std::initializer_list<uint8_t> payload) {
    std::string b = file.substr(0, TextureFile::HEADER_BYTES);
    for (uint8_t byte : payload) b.push_back(char(byte));
    // The length field must match the new payload, or the file would be refused for its length
    // before its tokens are looked at.
    Put32(b, 24, uint32_t(payload.size()), false);
    return b;
}

// A small picture with empty stretches, runs and lone texels.
std::vector<uint8_t> Texels(int w, int h, int channels) {
    std::vector<uint8_t> t(size_t(w) * h * channels, 0);
    // Works on whole texels: of every seven, the first three are filled and four stay zero. Each
    // texel whose index leaves 50 when divided by 97 is filled too; number 341 is one of these and
    // stands alone, since 341 % 7 = 5. The value changes from byte to byte (7, 38, 69 and so on),
    // so a shifted or swapped channel shows.
    for (size_t i = 0; i < t.size(); ++i)
        if ((i / channels) % 7 < 3 || (i / channels) % 97 == 50) t[i] = uint8_t(i * 31 + 7);
    return t;
}
} // namespace

TEST(PictureLimitsTest, TextureFilesGiveBackTheirTexelsAndLevels) {
    for (int channels : {1, 4})
        for (const auto& [w, h] : {std::pair{1, 1}, {3, 5}, {64, 64}, {257, 3}}) {
            const std::vector<uint8_t> texels = Texels(w, h, channels);
            const MipChain::Levels levels = MipChain::Below(texels.data(), w, h, channels, 2);
            const std::string file = TextureFile::Encode(texels.data(), w, h, channels, levels);
            std::vector<uint8_t> back;
            MipChain::Levels backLevels;
            std::string problem;
            // The decoder is told the size, channels and level count to expect. The count includes
            // the picture itself, hence the + 1.
            ASSERT_TRUE(TextureFile::Decode(file, w, h, channels, int(levels.size()) + 1, back, backLevels, problem))
                << w << "x" << h << " " << problem;
            EXPECT_TRUE(back == texels && backLevels == levels) << w << "x" << h << "x" << channels;
            const std::vector<uint8_t> empty(size_t(w) * h * channels, 0);
            // An entirely empty picture without smaller levels. The outputs still hold the
            // previous result, so Decode must replace the texels and clear the old levels.
            ASSERT_TRUE(TextureFile::Decode(TextureFile::Encode(empty.data(), w, h, channels), w, h, channels, 1, back,
                                            backLevels, problem));
            EXPECT_TRUE(back == empty && backLevels.empty());
        }
}

// The header's size is held against the cap and the index before a texel is decoded; tokens that run past
// the picture or the file are refused.
TEST(PictureLimitsTest, DamagedTextureFilesAreRefusedBeforeTheyAreDecoded) {
    const std::vector<uint8_t> texels = Texels(64, 64, 4);
    // Two levels below the picture make three in all, the number the loop asks Decode for.
    const std::string sound = TextureFile::Encode(texels.data(), 64, 64, 4, MipChain::Below(texels.data(), 64, 64, 4, 2));
    // Width and height are what the index claims, not what the file says. In the two oversized
    // cases both agree, so only the cap can refuse them; 23170 * 23170 * 4 is 2,147,395,600 bytes,
    // just under 2^31, and would not overflow a signed 32-bit count. The patched offsets are 4 for
    // the version, 8 and 12 for the sides, 16 for channels, 20 for levels and 24 for the payload
    // length, with the payload from 28. Thirteen levels is the full chain from 4096 down to 1.
    const struct {
        const char* name;
        std::string bytes;
        int width, height;
        const char* reason;
    } cases[] = {
        {"nothing", "", 64, 64, "no texture file"},
        {"a PNG", "\x89PNG\r\n\x1a\n" + sound, 64, 64, "no texture file"},
        {"another version", [&] { std::string b = sound; b[4] = 2; return b; }(), 64, 64, "another version"},
        {"23,170 x 23,170", [&] { std::string b = sound; Put32(b, 8, 23170, false); Put32(b, 12, 23170, false); return b; }(),
         23170, 23170, "beyond 1 to 4096"},
        {"16,384 x 16,384", [&] { std::string b = sound; Put32(b, 8, 16384, false); Put32(b, 12, 16384, false); return b; }(),
         16384, 16384, "beyond 1 to 4096"},
        {"three channels", [&] { std::string b = sound; Put32(b, 16, 3, false); return b; }(), 64, 64, "channels"},
        {"not the indexed size", sound, 2048, 1728, "not the indexed 2048 x 1728"},
        {"a level short", [&] { std::string b = TextureFile::Encode(texels.data(), 64, 64, 4, MipChain::Below(texels.data(), 64, 64, 4, 1)); return b; }(),
         64, 64, "in 2 levels, not the indexed 64 x 64 x 4 in 3"},
        {"cut short", sound.substr(0, sound.size() - 1), 64, 64, "cut short"},
        {"no levels", [&] { std::string b = sound; Put32(b, 20, 0, false); return b; }(), 64, 64, "levels (1 to 13)"},
        {"14 levels", [&] { std::string b = sound; Put32(b, 20, 14, false); return b; }(), 64, 64, "levels (1 to 13)"},
        {"a byte too many", [&] { std::string b = sound + "x"; Put32(b, 24, uint32_t(b.size() - 28), false); return b; }(),
         64, 64, "beyond its texels"},
        {"a run past the picture", WithPayload(sound, {0xff, 0xff, 0x03, 0x00}), 64, 64, "do not add up"},
        {"texels past the file", WithPayload(sound, {0x00, 0x10, 'a', 'b', 'c', 'd'}), 64, 64, "do not add up"},
        {"an endless count", WithPayload(sound, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), 64, 64, "do not add up"},
        {"a token of nothing", WithPayload(sound, {0x00, 0x00}), 64, 64, "do not add up"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        MipChain::Levels below;
        std::string problem;
        EXPECT_FALSE(TextureFile::Decode(c.bytes, c.width, c.height, 4, 3, out, below, problem)) << c.name;
        // A refused file must leave nothing half decoded for a caller to use.
        EXPECT_TRUE(out.empty() && below.empty()) << c.name;
        // Looks for the particular reason, so a file refused by the wrong check fails the test.
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

// A PNG's size is read from its header and held against 4096 x 4096 before stb_image decodes anything, so
// a small file cannot ask for gigabytes; the guarded read refuses what is no regular file.
TEST(PictureLimitsTest, PngsBeyondThePhonesSizeAreRefusedFromTheirHeader) {
    TempDir dir;
    const std::vector<uint8_t> grey(64 * 64 * 4, 128);
    ASSERT_TRUE(ImageIo::WritePng(dir.File("grey.png"), 64, 64, grey));
    // A failed read becomes an empty string, which the next line catches.
    const std::string png = Files::ReadText(dir.File("grey.png")).value_or("");
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string problem;
    ASSERT_TRUE(ImageIo::DecodePng(png, w, h, rgba, &problem)) << problem;
    EXPECT_TRUE(w == 64 && h == 64 && rgba == grey);
    const struct {
        const char* name;
        // Unsigned, because 2^31 does not fit a signed 32-bit integer.
        uint32_t width, height;
        const char* reason;
    } cases[] = {
        {"a grey 23,170 x 23,170 picture", 23170, 23170, "beyond 1 to 4096"},
        {"16,384 x 16,384", 16384, 16384, "beyond 1 to 4096"},
        {"4,097 wide", 4097, 64, "beyond 1 to 4096"},
        {"2^31 high", 64, 0x80000000u, "beyond 1 to 4096"},
        {"no pixels", 0, 64, "beyond 1 to 4096"},
        {"a header larger than its pixels", 128, 128, "does not decode"},
    };
    for (const auto& c : cases) {
        std::string bytes = png;
        // In a PNG the width follows 8 signature bytes, a 4-byte chunk length and a 4-byte chunk
        // type, so it starts at 16 and the height at 20. The header's checksum is not renewed. The
        // 128 x 128 case passes the size limit and must fail in the decoding, as the data holds
        // only 64 x 64 pixels.
        Put32(bytes, 16, c.width, true);
        Put32(bytes, 20, c.height, true);
        EXPECT_FALSE(ImageIo::DecodePng(bytes, w, h, rgba, &problem)) << c.name;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
        // Before the first case rgba still holds the grey picture, so the refusal itself must
        // clear it.
        EXPECT_TRUE(rgba.empty()) << c.name;
    }
    std::string deep = png;
    // Byte 24, right after the height, is the bit depth of a channel.
    deep[24] = 16;
    EXPECT_FALSE(ImageIo::DecodePng(deep, w, h, rgba, &problem));
    EXPECT_EQ(problem, "has 16-bit channels");
    // Twenty bytes end after the width, so there is no height to read.
    EXPECT_FALSE(ImageIo::DecodePng(png.substr(0, 20), w, h, rgba, &problem));
    EXPECT_EQ(problem, "is no PNG");
    EXPECT_FALSE(ImageIo::ReadPng(dir.Path(), w, h, rgba, &problem)) << "a folder is no picture";
}
