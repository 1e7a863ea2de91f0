// soundgen: synthesizes the game's sound effects and music loops into WAV files, each levelled for its role.
//   soundgen [OUT_DIR]   (default: content/sounds, run from the source tree)
// The same sources give the same bytes on every run.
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
        track.Level(SoundRoleTargetLufs(recipe.role));
        std::string path = outDir + "/" + recipe.name + ".wav";
        if (!WavWriter::WriteMono16(path, track.Samples(), track.Rate())) {
            ++failures;
            continue;
        }
        std::printf("%-14s %-10s %6.2f s  %s\n", recipe.name.c_str(), SoundRoleName(recipe.role),
                    track.Seconds(), path.c_str());
    }
    return failures ? 1 : 0;
}
