// fontbake: bakes the game's font into the distance-field glyph atlas the game draws its labels with,
// content/fonts/NAME.json (glyphs, metrics, kerning) and NAME.texture (the atlas). The game never reads
// the font itself. The output is deterministic, so the committed atlas can be regenerated and compared.
//   fontbake [OUT_DIR] [FONT]
//   (defaults: content/fonts tools/fonts/Comfortaa-Bold.ttf, from the repo root)
#include "FontBaker.h"


#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv) {
    const std::string outDir = argc > 1 ? argv[1] : "content/fonts";
    const std::string fontPath = argc > 2 ? argv[2] : "tools/fonts/Comfortaa-Bold.ttf";
    std::ifstream in(fontPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    FontFile font;
    BakedFont baked;
    std::string problem;
    if (bytes.size() > FontFile::MAX_BYTES || !font.Open(std::move(bytes), problem) ||
        !FontBaker::Bake(font, baked, problem)) {
        std::fprintf(stderr, "fontbake: %s %s\n", fontPath.c_str(), problem.empty() ? "is unreadable" : problem.c_str());
        return 1;
    }
    const std::string name = Stem(fontPath);
    const std::string atlas = FontBaker::AtlasFile(baked);
    if (!Write(outDir + "/" + name + ".texture", atlas) ||
        !Write(outDir + "/" + name + ".json", FontBaker::IndexJson(baked, name + ".texture"))) {
        std::fprintf(stderr, "fontbake: cannot write into %s\n", outDir.c_str());
        return 1;
    }
    std::printf("fontbake: %zu glyphs, %zu kerning pairs on a %dx%d atlas in %s\n", baked.glyphs.size(),
                baked.kerning.size(), FontBaker::ATLAS_SIZE, FontBaker::ATLAS_SIZE, outDir.c_str());
    return 0;
}
