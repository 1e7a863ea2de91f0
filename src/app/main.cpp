// Zapwell: the game binary. Parses the flags and runs the game or one of the showcase scenes.
#include "app/AppOptions.h"
#include "app/Modes.h"
#include "platform/PhysicsWorld.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of a mebibyte and more (pictures, textures, the driver's buffers) come from the system and go
    // back to it when freed. Left to itself glibc raises that limit to the largest block freed so far; the
    // blocks below it are then cut from the heap, which keeps their space once they are freed (a windowed
    // run held 15 MiB more that way).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // One heap for every thread. glibc gives each thread that allocates (the loader, the font's bakers,
    // the audio callback, the software renderer's workers) a heap of its own, and each keeps what it once
    // held (a windowed run peaked 2 MiB lower with one). The game's frames take nothing from the heap, so
    // the threads rarely meet at its lock.
    mallopt(M_ARENA_MAX, 1);
#endif
    AppOptions options = AppOptions::Parse(argc, argv);
    if (!options.errors.empty()) {
        for (const auto& e : options.errors)
            std::fprintf(stderr, "zapwell: %s\n", e.c_str());
        std::fputs(AppOptions::Usage(), stderr);
        return 2;
    }
    if (options.stockSolver) PhysicsWorld::UseSolver(PhysicsWorld::Solver::Stock);
    return RunMode(options);
}
