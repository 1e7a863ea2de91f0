// The font baker's reading of a TrueType font: the table checks, then the whole bake (outlines,
// distance fields, metrics, kerning) of whatever the checks let through.
#include "FontBaker.h"
#include "FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FontFile font;
    BakedFont baked;
    std::string problem;
    if (font.Open(std::string(reinterpret_cast<const char*>(data), size), problem))
        FontBaker::Bake(font, baked, problem);
    return 0;
}
