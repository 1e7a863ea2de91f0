/*
 * Follows a font from its TrueType bytes to the baked files. FontFile::Open checks the bytes,
 * FontBaker::Bake makes the glyphs, and IndexJson and AtlasFile give the two files compared with
 * the committed ones. Other tests hold glyph lookup and kerning against stb_truetype, damage a
 * copy of the font and expect a fitting reason, and bake small seed fonts. The byte helpers
 * address big-endian fields directly, so an edit can hit a single field.
 */
#include "FontBaker.h"
#include "FontFile.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/render/TextureFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
std::string ShippedFont() {
    const auto bytes = Files::ReadText(std::string(ZW_TOOLS_FONT_DIR) + "/Comfortaa-Bold.ttf");
    return bytes ? *bytes : std::string();
}

// TrueType numbers are big-endian. Bytes go through uint8_t because char may be signed, and 0xff
// would otherwise spread ones over the upper bits. The caller must keep the offset within the
// string.
uint32_t Get32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
           uint8_t(b[at + 3]);
}
uint32_t Get16(const std::string& b, size_t at) { return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]); }
// Keeps only the low 16 bits, so a negative number can be passed as uint16_t: -15000 is 0xC568 and
// is written as C5 68.
void Put16(std::string& b, size_t at, uint32_t v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}
void Put32(std::string& b, size_t at, uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xffff);
}

// The directory record of a table, and where the table starts.
size_t Record(const std::string& b, const char* tag) {
    // The table count is at byte 4 and the 16-byte records start at byte 12, so the third record
    // is at 44. No record can be at 0, which therefore means the tag was not found.
    for (size_t i = 0; i < Get16(b, 4); ++i)
        if (b.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    return 0;
}
// The offset is 8 bytes into the record, and the length that follows it is at 12. The tag must
// exist, or this reads from the file header.
size_t TableAt(const std::string& b, const char* tag) { return Get32(b, Record(b, tag) + 8); }

// Where the outline of the letter A starts in the file.
size_t GlyphA(const std::string& b) {
    FontFile font;
    std::string problem;
    if (!font.Open(b, problem)) return 0;
    const int glyph = font.GlyphIndex('A');
    const size_t loca = TableAt(b, "loca"), glyf = TableAt(b, "glyf");
    // A 1 here means 32-bit locations. Otherwise they are 16-bit and hold half the offset, hence
    // the doubling: a stored 100 means byte 200.
    const bool longLoca = Get16(b, TableAt(b, "head") + 50) == 1;
    return glyf + (longLoca ? Get32(b, loca + 4 * glyph) : Get16(b, loca + 2 * glyph) * 2);
}

// Bake runs only if Open succeeds, so problem comes from the first step that refuses the font.
bool Bakes(const std::string& bytes, std::string& problem) {
    FontFile font;
    BakedFont baked;
    return font.Open(bytes, problem) && FontBaker::Bake(font, baked, problem);
}
} // namespace

TEST(FontBakeTest, TheShippedAtlasIsWhatTheToolBakesByteForByte) {
    const std::string ttf = ShippedFont();
    ASSERT_FALSE(ttf.empty());
    std::string indexes[2], atlases[2];
    // Baking twice from scratch shows that the result depends only on the font.
    for (int run = 0; run < 2; ++run) {
        FontFile font;
        BakedFont baked;
        std::string problem;
        ASSERT_TRUE(font.Open(ttf, problem) && FontBaker::Bake(font, baked, problem)) << problem;
        indexes[run] = FontBaker::IndexJson(baked, "Comfortaa-Bold.texture");
        atlases[run] = FontBaker::AtlasFile(baked);
    }
    EXPECT_EQ(indexes[0], indexes[1]);
    // Compared with == inside EXPECT_TRUE so that a failure does not print the binary atlas.
    EXPECT_TRUE(atlases[0] == atlases[1]);
    // The committed files are up to date: rerun build/release/tools/fontbake after changing the font or the bake.
    EXPECT_EQ(Files::ReadText(ContentFolder::File("fonts/Comfortaa-Bold.json")).value_or(""), indexes[0]);
    EXPECT_TRUE(Files::ReadText(ContentFolder::File("fonts/Comfortaa-Bold.texture")).value_or("") == atlases[0]);
}

// The character map and kerning are read by bounded code of ours: on a sound font they must read what
// stb_truetype reads, so the labels keep their layout.
TEST(FontBakeTest, BoundedReadsAgreeWithStbTruetypeOnTheShippedFont) {
    FontFile font;
    std::string problem;
    ASSERT_TRUE(font.Open(ShippedFont(), problem)) << problem;
    // Counts the pairs that kern: two readers that both returned 0 throughout would agree without
    // proving anything.
    int kerned = 0;
    for (uint32_t a = FontBaker::FIRST; a <= FontBaker::LAST; ++a) {
        const int left = font.GlyphIndex(a);
        ASSERT_EQ(left, stbtt_FindGlyphIndex(&font.Info(), int(a))) << a;
        for (uint32_t b = FontBaker::FIRST; b <= FontBaker::LAST; ++b) {
            const int right = font.GlyphIndex(b), units = font.KernAdvance(left, right);
            ASSERT_EQ(units, stbtt_GetGlyphKernAdvance(&font.Info(), left, right)) << a << " " << b;
            kerned += units != 0;
        }
    }
    EXPECT_GT(kerned, 100) << "the shipped font kerns through its GPOS table";
}

TEST(FontBakeTest, DamagedFontsAreRefusedWithAReasonBeforeStbTruetypeReadsThem) {
    const std::string ttf = ShippedFont();
    // GlyphA returns 0 when the font does not open, and the glyph edits below would then land in
    // the file header.
    ASSERT_GT(GlyphA(ttf), 0u);
    using Edit = std::function<void(std::string&)>;
    const struct {
        const char* name;
        Edit edit;
        const char* reason;
    } cases[] = {
        {"24 bytes of a font whose tables point past its end", [](std::string& b) { b.resize(24); },
         "table directory beyond its end"},
        {"a table past the end", [](std::string& b) { Put32(b, Record(b, "glyf") + 8, uint32_t(b.size()) + 100); },
         "outside the file"},
        {"a table longer than the file", [](std::string& b) { Put32(b, Record(b, "cmap") + 12, 0x7fffffff); },
         "outside the file"},
        {"CFF outlines", [](std::string& b) { b.replace(0, 4, "OTTO"); }, "no TrueType font"},
        {"a line height of 1 unit",
         [](std::string& b) {
             // Ascender 1 and descender 0 give the line height of 1.
             Put16(b, TableAt(b, "hhea") + 4, 1);
             Put16(b, TableAt(b, "hhea") + 6, 0);
         },
         "line height of 1"},
        {"more glyphs than locations", [](std::string& b) { Put16(b, TableAt(b, "maxp") + 4, 0xffff); },
         "shorter than its glyph count"},
        {"no long horizontal metrics", [](std::string& b) { Put16(b, TableAt(b, "hhea") + 34, 0); },
         "horizontal metrics"},
        {"a character map past the end",
         [](std::string& b) {
             // The offset in every encoding record is changed, so the reader has no other
             // character map to fall back on.
             for (size_t i = 0; i < Get16(b, TableAt(b, "cmap") + 2); ++i) Put32(b, TableAt(b, "cmap") + 8 + 8 * i, 0x7ffffff0);
         },
         "no Unicode character map"},
        {"a glyph 4,000 units wide", [](std::string& b) { Put16(b, GlyphA(b) + 6, Get16(b, GlyphA(b) + 2) + 4000); },
         "beyond"},
        {"a glyph 30,000 units wide",
         [](std::string& b) {
             // The left and right bounds each fit a signed 16-bit field; only the width between
             // them, 30,000, is too large.
             Put16(b, GlyphA(b) + 2, uint16_t(-15000));
             Put16(b, GlyphA(b) + 6, 15000);
         },
         "beyond"},
        {"a glyph with 32,767 contours", [](std::string& b) { Put16(b, GlyphA(b), 0x7fff); },
         "past its end"},
        {"a glyph whose contours end backwards", [](std::string& b) { Put16(b, GlyphA(b) + 10, 0xfff0); },
         "go backwards"},
        {"a glyph made of itself",
         [](std::string& b) {
             FontFile font;
             std::string problem;
             font.Open(b, problem);
             const size_t a = GlyphA(b);
             // As a signed number this contour count is -1, which marks a composite glyph. The
             // first component follows the 10-byte glyph header: flags at 10, glyph index at 12.
             // Because it names its own glyph, following it would not end without a limit on
             // depth.
             Put16(b, a, 0xffff);                        // components follow
             Put16(b, a + 10, 0x0002);                   // placed by offsets, the last one
             Put16(b, a + 12, uint32_t(font.GlyphIndex('A'))); // ... of the glyph itself
         },
         "nested deeper than 8"},
        {"a component moved and scaled past 16 bits",
         [](std::string& b) {
             FontFile font;
             std::string problem;
             font.Open(b, problem);
             const size_t a = GlyphA(b);
             Put16(b, a, 0xffff);
             Put16(b, a + 10, 0x0001 | 0x0002 | 0x0008);     // word offsets, one scale, the last one
             // Another letter than the one edited, so this case does not run into the nesting
             // limit instead.
             Put16(b, a + 12, uint32_t(font.GlyphIndex('B')));
             Put16(b, a + 14, 30000);                        // x
             Put16(b, a + 16, 0);                            // y
             // The scale is a fixed-point number with 14 fraction bits: 0x7fff is 32767 / 16384,
             // just under 2. The offset and the scale both fit their fields; it is the placed
             // outline that must be refused.
             Put16(b, a + 18, 0x7fff);                       // scale ~2
         },
         "beyond the coordinate range"},
    };
    for (const auto& c : cases) {
        // Every case starts from an intact copy, so damage does not add up.
        std::string bytes = ttf;
        c.edit(bytes);
        std::string problem;
        EXPECT_FALSE(Bakes(bytes, problem)) << c.name;
        // The reason is checked too, or a font refused for some other fault would pass.
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

// The fuzz target's hand-made seeds are sound fonts of a few glyphs: a simple outline, one of components,
// and kerning from each table the bake reads.
TEST(FontBakeTest, TheFuzzSeedsAreSmallSoundFontsThatKern) {
    // The kerning is the expected adjustment between A and B in font units; a negative value pulls
    // them together.
    const struct {
        const char* file;
        int kerning;
    } seeds[] = {{"gpos_pairs.ttf", -50}, {"gpos_classes.ttf", -80}, {"kern.ttf", -40}};
    for (const auto& s : seeds) {
        const std::string bytes = Files::ReadText(std::string(ZW_FONT_SEED_DIR) + "/" + s.file).value_or("");
        FontFile font;
        BakedFont baked;
        std::string problem;
        ASSERT_TRUE(font.Open(bytes, problem) && FontBaker::Bake(font, baked, problem)) << s.file << ": " << problem;
        EXPECT_EQ(font.KernAdvance(font.GlyphIndex('A'), font.GlyphIndex('B')), s.kerning) << s.file;
        // Checked against stb_truetype as well as the fixed number, so the seed and both readers
        // have to agree.
        EXPECT_EQ(font.KernAdvance(font.GlyphIndex('A'), font.GlyphIndex('B')),
                  stbtt_GetGlyphKernAdvance(&font.Info(), font.GlyphIndex('A'), font.GlyphIndex('B'))) << s.file;
        // The glyphs are stored from FontBaker::FIRST on, so a letter's index is its code minus
        // FIRST. A width above 0 shows that the outline was really drawn.
        EXPECT_GT(baked.glyphs['A' - FontBaker::FIRST].w, 0) << s.file;
        EXPECT_GT(baked.glyphs['B' - FontBaker::FIRST].w, baked.glyphs['A' - FontBaker::FIRST].w) << s.file;
    }
}
