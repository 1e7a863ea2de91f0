// soundgen: synthesizes the game's sound effects and music loops into WAV files.
//   soundgen [OUT_DIR]   (default: content/sounds, run from the source tree)
#include "SoundBook.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : std::string("content/sounds");
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int failures = 0;
    for (const SoundRecipe& recipe : SoundBook::All()) {
        Track track = recipe.build();
        std::string path = outDir + "/" + recipe.name + ".wav";
        if (!WavWriter::WriteMono16(path, track.Samples(), Track::SAMPLE_RATE)) {
            ++failures;
            continue;
        }
        std::printf("%-14s %5.2f s  %s\n", recipe.name.c_str(), track.Seconds(), path.c_str());
    }
    return failures ? 1 : 0;
}
