// The game's baked font index (content/fonts/NAME.json): read with its limits, then every glyph and the
// kerning of neighbours looked up as a label would.
#include "FuzzFolders.h"
#include "platform/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    Font font;
    std::string problem;
    if (!font.Load(FuzzFolders::WriteContent("fonts/fuzz.json", data, size), &problem)) return 0;
    float width = 0.0f;
    for (uint32_t cp = 0; cp < 300; ++cp) width += font.Find(cp).advance + font.Kerning(cp, cp + 1);
    return width > 1e30f ? 1 : 0;
}
