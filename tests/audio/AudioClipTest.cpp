/*
 * Checks that sound files become mono 16-bit clips and that damaged ones give no clip. WAV files
 * are built in memory from a shape and raw sample bytes, while the Ogg cases start from a real
 * file, patched where a bad header is needed. Nearly all of them pass through LoadBytes, which
 * writes the bytes to the data folder so that the ordinary file loader is what gets tested.
 * Failures are judged by an empty pointer and, for most bad files, by the log line they leave.
 */
#include "audio/AudioTestClips.h"
#include "platform/Files.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Taking ints lets a case write bytes above 0x7F, such as 0xC0, without a narrowing error.
// Multi-byte samples are listed low byte first, as WAV stores them.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// Copies the bit patterns unchanged, so NaN and infinities reach the decoder as they are. The
// bytes are in the machine's own order, which matches WAV on a little-endian machine.
std::string FloatBytes(float a, float b) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &a, 4);
    std::memcpy(s.data() + 4, &b, 4);
    return s;
}

// A file of tests/audio/data, found from the source tree's content folder whatever the working folder.
std::string TestData(const std::string& name) {
    return std::string(ZW_TEST_CONTENT_DIR) + "/../tests/audio/data/" + name;
}

struct DecodeCase {
    const char* what;
    WavShape shape;
    std::string data;
    std::vector<float> expected;
};

class AudioClipTest : public EngineTest {
protected:
    // A repeated name overwrites the earlier file. The extension should suit the bytes, so Ogg
    // data needs a name ending in .ogg.
    std::shared_ptr<AudioClip> LoadBytes(const std::string& bytes, const std::string& name = "clip.wav") {
        std::string path = DataDir().File(name);
        Files::WriteAtomic(path, bytes);
        return AudioClip::Load(path);
    }
};
} // namespace

TEST_F(AudioClipTest, DecodesEverySampleFormatToMonoFloats) {
    // 8-bit samples are unsigned around 0x80, so 0xC0 gives 64/128 = 0.5 and 0x00 gives -1. Wider
    // integers are signed: 0x4000 is 16384/32768 = 0.5, and 24-bit 0xC00000 is -0.5. Stereo frames
    // are averaged: 0.5 and 0 make 0.25, and two samples of -0.5 stay -0.5.
    const DecodeCase cases[] = {
        {"8-bit", {1, 1, 8}, Bytes({0x80, 0xC0, 0x00}), {0.0f, 0.5f, -1.0f}},
        {"16-bit", {1, 1, 16}, Bytes({0x00, 0x40, 0x00, 0x80}), {0.5f, -1.0f}},
        {"24-bit", {1, 1, 24}, Bytes({0x00, 0x00, 0xC0}), {-0.5f}},
        {"32-bit float", {3, 1, 32}, FloatBytes(0.25f, -0.75f), {0.25f, -0.75f}},
        {"float past full scale is held at it", {3, 1, 32}, FloatBytes(1.5f, -8.0f), {1.0f, -1.0f}},
        {"float that is no number is silence", {3, 1, 32}, FloatBytes(NAN, 0.5f), {0.0f, 0.5f}},
        {"infinite float is silence", {3, 1, 32}, FloatBytes(INFINITY, -INFINITY), {0.0f, 0.0f}},
        {"stereo mixed down",
         {1, 2, 16},
         Bytes({0x00, 0x40, 0x00, 0x00, 0x00, 0xC0, 0x00, 0xC0}),
         {0.25f, -0.5f}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = LoadBytes(WavBytes(c.shape, c.data));
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->SampleCount(), static_cast<int>(c.expected.size()));
        // Samples are held in 16 bits, so full scale may come back about 0.00003 short of 1.0; the
        // tolerance leaves room for that.
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->Samples()[i], c.expected[i], 1e-3f);
        EXPECT_EQ(clip->Frequency(), 22050);
    }
}

// The game's own sounds are 16-bit mono: the clip holds their samples step for step, extremes included.
TEST_F(AudioClipTest, ASixteenBitMonoFileIsHeldAsStored) {
    // Low byte first, FF 7F is 32767, 00 80 is -32768 and FF FF is -1. A detour through floats
    // that scaled or clamped unevenly would show at these extremes.
    auto clip = LoadBytes(WavBytes({1, 1, 16}, Bytes({0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00})));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Pcm(), (std::vector<int16_t>{32767, -32768, 1, -1, 0}));
}

TEST_F(AudioClipTest, LengthAndNameComeFromTheFile) {
    // 11025 two-byte samples at 11025 Hz last exactly one second. The clip's name is the file name
    // without its extension.
    auto clip = LoadBytes(WavBytes({1, 1, 16, 11025}, std::string(11025 * 2, '\0')), "Boing.wav");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_EQ(clip->Name(), "Boing");
}

TEST_F(AudioClipTest, ATruncatedFileKeepsTheSamplesThatArrived) {
    std::string whole = WavBytes({1, 1, 16}, std::string(400, '\x10'));
    // 400 data bytes less 101 leave 299, which is 149 whole samples and one odd byte that is
    // dropped. The header still announces all 400, so its size cannot be taken at its word.
    auto clip = LoadBytes(whole.substr(0, whole.size() - 101));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleCount(), 149);
}

TEST_F(AudioClipTest, BadFilesGiveNoClipAndOneLogLine) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a wave", "RIFF\x04\0\0\0JUNKJUNKJUNK"},
        {"no format chunk", WavBytes({}, std::string(8, '\0'), false)},
        {"unsupported format", WavBytes({2, 1, 4}, std::string(8, '\0'))},
        {"no samples", WavBytes({}, "")},
        {"header cut short", WavBytes({}, std::string(8, '\0')).substr(0, 30)},
        {"ogg noise", "OggS" + std::string(200, '\x7f')},
    };
    int index = 0;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // The log keeps growing from case to case, so each one is measured against the count just
        // before it; two lines for one file would fail as well as none.
        const int before = LogLinesWith("unreadable");
        std::string ext = std::string(what) == "ogg noise" ? ".ogg" : ".wav";
        EXPECT_FALSE(LoadBytes(bytes, "bad" + std::to_string(index++) + ext));
        EXPECT_EQ(LogLinesWith("unreadable"), before + 1);
    }
}

TEST_F(AudioClipTest, AMissingFileIsLoggedByName) {
    EXPECT_FALSE(AudioClip::LoadContent("sounds/NoSuchSound.wav"));
    EXPECT_EQ(LogLinesWith("NoSuchSound.wav not found"), 1);
}

TEST_F(AudioClipTest, DecodesOggVorbis) {
    auto clip = AudioClip::Load(TestData("Neutral.ogg"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Neutral");
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
    float peak = 0.0f;
    for (float s : clip->Samples())
        peak = std::max(peak, std::fabs(s));
    // Right length and rate could still come with silence; a peak above 0.3 shows that sound was
    // really decoded.
    EXPECT_GT(peak, 0.3f);
}

// The decoder trusts the comment header's numbers: a count whose byte size wraps round made it write
// past its memory, a huge vendor length asked for gigabytes. Such streams are refused, whole ones play.
TEST_F(AudioClipTest, AnOggWhoseCommentHeaderLiesIsRefused) {
    const std::string ogg = Files::ReadText(TestData("Neutral.ogg")).value_or("");
    const size_t comments = ogg.find("\x03vorbis");
    ASSERT_NE(comments, std::string::npos);
    // The header packet opens with a type byte and "vorbis", 7 bytes in all. Then come a 4-byte
    // vendor length, the vendor text and the 4-byte comment count.
    const size_t vendorLength = comments + 7;
    const size_t count = vendorLength + 4 + 0x34; // after the 52-byte vendor text of the file
    // At 8 bytes an entry, 0x20000001 comments need 0x100000008 bytes, which 32 bits keep as just
    // 8. The last case is modest, 4096 bytes, but still runs past the packet, so a check against
    // huge values alone would miss it.
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"comment count whose size wraps", count, 0x20000001u},
        {"comment count beyond the packet", count, 0x7fffffffu},
        {"vendor length of 4 GiB", vendorLength, 0xffffffffu},
        {"vendor length past the packet", vendorLength, 0x00001000u},
    };
    for (const auto& c : cases) {
        std::string bad = ogg;
        // Writes the value low byte first, as Vorbis stores it: 0x00001000 becomes 00 10 00 00.
        for (int i = 0; i < 4; ++i)
            bad[c.at + i] = static_cast<char>((c.value >> (8 * i)) & 0xff);
        EXPECT_FALSE(LoadBytes(bad, "bad.ogg")) << c.what;
    }
    // The unpatched file loads by the same route, so the refusals above come from the changed
    // numbers.
    EXPECT_TRUE(LoadBytes(ogg, "whole.ogg"));
}
