/*
 * Loads the shipped font and checks three things: that it covers the game's characters, how it
 * stands in for a missing one, and that it refuses damaged files. The coverage test gathers code
 * points from the JSON texts and the source literals into one set through the helpers below, then
 * asks the font for each. The damage test writes an altered index and an atlas side by side into
 * the data folder and loads them from there. Where the atlas is needed, EnsureAtlas runs after
 * Load has accepted the index.
 */
#include "support/EngineTest.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/JsonText.h"
#include "platform/render/TextureFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {
class FontTest : public EngineTest {};

// Decodes one UTF-8 character and moves i past it, so callers loop without an increment of their
// own; i must be below s.size() on entry. For the bytes C3 A9, extra is 1, the lead byte leaves 3,
// and (3 << 6) | 0x29 gives 0xE9.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    uint32_t cp = b & (0x3F >> extra);
    // The size test ends a sequence cut off by the end of the string instead of reading beyond it.
    for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

void AddStrings(const nlohmann::json& j, std::set<uint32_t>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < s.size();) out.insert(NextCodepoint(s, i));
    }
    // Iterating an object yields its values, so keys are not collected; numbers, booleans and null
    // add nothing.
    if (j.is_structured())
        for (const auto& child : j) AddStrings(child, out);
}

// The characters inside the string literals of a source file (comments skipped).
void AddLiterals(const std::string& code, std::set<uint32_t>& out) {
    bool inString = false;
    for (size_t i = 0; i < code.size();) {
        // Tested outside literals only, or a "//" within a text would hide the rest of its line.
        if (!inString && code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) return;
            continue;
        }
        // A quote after a backslash belongs to the literal, but after two backslashes it closes
        // it, since the second backslash is the one escaped.
        if (code[i] == '"' && (i == 0 || code[i - 1] != '\\' || (i > 1 && code[i - 2] == '\\'))) {
            inString = !inString;
            ++i;
            continue;
        }
        // Decoded outside literals too, so that i moves by whole characters.
        const uint32_t cp = NextCodepoint(code, i);
        // An escape such as \n stands in the source as a backslash and a letter, and both are
        // collected as ordinary characters.
        if (inString && cp >= 32) out.insert(cp);
    }
}
} // namespace

// Every label the game can show is written in the characters the shipped atlas holds: the texts of the
// content files and the string literals of the code (settings, shop, panels, the test-level field).
TEST_F(FontTest, TheShippedAtlasHoldsEveryCharacterOfTheGamesTexts) {
    Font font;
    ASSERT_TRUE(font.Load(ContentFolder::File("fonts/Comfortaa-Bold.json")));
    ASSERT_TRUE(font.EnsureAtlas());
    std::set<uint32_t> used;
    for (const auto& entry : fs::recursive_directory_iterator(ContentFolder::Path())) {
        if (entry.path().extension() != ".json") continue;
        AddStrings(JsonText::ParseOrDiscarded(Files::ReadText(entry.path().string()).value_or("")), used);
    }
    const fs::path source = fs::path(ContentFolder::Path()).parent_path() / "src";
    // Checked first because the directory iterator throws on a folder that does not exist.
    ASSERT_TRUE(fs::is_directory(source));
    for (const auto& entry : fs::recursive_directory_iterator(source))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            AddLiterals(Files::ReadText(entry.path().string()).value_or(""), used);
    // Guards against an empty pass: had the folders yielded no texts, the loop below would check
    // nothing.
    ASSERT_GT(used.size(), 60u);
    for (uint32_t cp : used) {
        // Parsed JSON strings can hold real line breaks and tabs, which AddStrings does not filter
        // out; they need no glyph.
        if (cp != '\n' && cp != '\t') {
            EXPECT_TRUE(font.Has(cp)) << "U+" << std::hex << cp;
        }
    }
    for (uint32_t cp = Font::FIRST; cp <= Font::LAST; ++cp) EXPECT_TRUE(font.Has(cp)) << cp;
    EXPECT_GT(font.Find('A').size.x, 0.0f);
    EXPECT_LT(font.Kerning('"', 'A'), 0.0f) << "pairs are kerned as baked";
}

TEST_F(FontTest, ACharacterTheAtlasLacksDrawsAsAQuestionMarkAndIsLoggedOnce) {
    Font font;
    ASSERT_TRUE(font.Load(ContentFolder::File("fonts/Comfortaa-Bold.json")));
    const Font::Glyph& question = font.Find('?');
    ASSERT_GT(question.size.x, 0.0f);
    // An accented letter, an emoji, the last Unicode code point, a value far beyond Unicode and a
    // control character all have to take the same fallback.
    for (uint32_t cp : {0xE9u, 0x1F600u, 0x10FFFFu, 0xFFFFFFFFu, 7u}) {
        const Font::Glyph& g = font.Find(cp);
        EXPECT_EQ(g.size, question.size) << cp;
        EXPECT_EQ(g.uvMin, question.uvMin) << cp;
        EXPECT_EQ(g.advance, question.advance) << cp;
    }
    // U+00E9 was already looked up in the loop, so this repeat must leave the count of log lines
    // at one.
    font.Find(0xE9);
    EXPECT_EQ(LogLinesWith("Font has no glyph for U+00E9"), 1);
}

// A damaged index or atlas is refused whole with one line: no label then draws, nothing reads outside.
TEST_F(FontTest, ADamagedIndexOrAtlasIsRefusedWithOneLine) {
    const std::string shippedIndex = Files::ReadText(ContentFolder::File("fonts/Comfortaa-Bold.json")).value_or("");
    const std::string shippedAtlas = Files::ReadText(ContentFolder::File("fonts/Comfortaa-Bold.texture")).value_or("");
    ASSERT_FALSE(shippedIndex.empty() || shippedAtlas.empty());
    using Json = nlohmann::json;
    using Edit = std::function<void(Json&)>;
    // Only the width in the header changes: low byte 0 and next byte 8 make 8 * 256 = 2048,
    // against the 1024 in the index. The file is still a texture, so it is the size comparison
    // that has to refuse it.
    const std::string atlasWithSize = [&] {
        std::string a = shippedAtlas;
        a[8] = 0;
        a[9] = 8; // 2048 wide
        return a;
    }();
    // A null atlas means the shipped one, and reason is a fragment the reported problem must
    // contain. Glyph rows start at the space, so row 33 is 'A' (65 - 32) and row 31 is '?' (63 -
    // 32).
    const struct {
        const char* name;
        Edit edit;
        const std::string* atlas;
        const char* reason;
    } cases[] = {
        {"a line height of 1", [](Json& j) { j["ascent"] = 1.0; j["descent"] = 0.0; }, nullptr, "line height"},
        {"a bake size of 1e300", [](Json& j) { j["bakeSize"] = 1e300; }, nullptr, "bakeSize"},
        {"an atlas 30,000 wide", [](Json& j) { j["atlasWidth"] = 30000; }, nullptr, "atlasWidth"},
        {"a glyph 4,000 wide", [](Json& j) { j["glyphs"][33][3] = 4000; }, nullptr, "outside the atlas"},
        {"a glyph past the atlas's edge", [](Json& j) { j["glyphs"][33][1] = 1000; }, nullptr, "outside the atlas"},
        {"a glyph of a negative width", [](Json& j) { j["glyphs"][33][3] = -5; }, nullptr, "outside the atlas"},
        {"an infinite advance", [](Json& j) { j["glyphs"][33][7] = 1e300; }, nullptr, "outside the atlas"},
        {"a glyph that is no list", [](Json& j) { j["glyphs"][33] = "A"; }, nullptr, "no list of 8"},
        {"no question mark", [](Json& j) { j["glyphs"].erase(31); }, nullptr, "lacks the glyph of '?'"},
        {"glyphs out of order", [](Json& j) { std::swap(j["glyphs"][40], j["glyphs"][41]); }, nullptr, "order"},
        {"kerning out of order", [](Json& j) { std::swap(j["kerning"][0], j["kerning"][1]); }, nullptr, "kerning"},
        {"an atlas outside the folder", [](Json& j) { j["atlas"] = "../ui/atlas.texture"; }, nullptr, "names no atlas"},
        {"an atlas of another size", [](Json&) {}, &atlasWithSize, "not the indexed 1024 x 1024"},
        {"an atlas of text", [](Json&) {}, &shippedIndex, "no texture file"},
    };
    const std::string index = DataFolder::File("font.json");
    for (const auto& c : cases) {
        // Parsed afresh for each case, so one edit never carries over into the next.
        Json doc = JsonText::ParseOrDiscarded(shippedIndex);
        // Set before the edit runs, so that the case naming an atlas outside the folder can
        // overwrite it.
        doc["atlas"] = "font.texture";
        c.edit(doc);
        ASSERT_TRUE(Files::WriteAtomic(index, doc.dump()));
        ASSERT_TRUE(Files::WriteAtomic(DataFolder::File("font.texture"), c.atlas ? *c.atlas : shippedAtlas));
        Font font;
        std::string problem;
        // EnsureAtlas runs only if Load accepted the index, so problem holds the message of the
        // step that refused.
        const bool sound = font.Load(index, &problem) && font.EnsureAtlas(&problem);
        EXPECT_FALSE(sound) << c.name;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
        EXPECT_TRUE(font.AtlasPixels().empty()) << c.name;
    }
}
