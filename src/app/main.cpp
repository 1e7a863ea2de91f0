// Zapwell: the game binary. Parses the flags and runs the game or one of the showcase scenes.
#include "app/AppOptions.h"
#include "app/Modes.h"

#include <cstdio>

int main(int argc, char** argv) {
    AppOptions options = AppOptions::Parse(argc, argv);
    if (!options.errors.empty()) {
        for (const auto& e : options.errors)
            std::fprintf(stderr, "zapwell: %s\n", e.c_str());
        std::fputs(AppOptions::Usage(), stderr);
        return 2;
    }
    return RunMode(options);
}
