// A survival run of several minutes, headless, played by the autoplay bot from the survival start screen
// to its last result: every 30 seconds of game time it prints the mean and worst frame cost, the heap
// allocations per frame of play (ours and Bullet's; the goal is 0) and the frames of level changes with
// their allocations apart (the start, the result panels, the continue), the units in the arena and the
// resident memory, so a cost or a size that grows with the run's length shows as a rising column.
#include "app/AppOptions.h"
#include "app/FrameHeapStats.h"
#include "app/GameApp.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "units/Enemy.h"
#include "world/MapController.h"
#include "world/SurvivalRoom.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

#include "AllocationCounter.h"

namespace {
constexpr double WINDOW_SECONDS = 30.0;
constexpr int MAX_FRAMES = 60 * 60 * 12;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The arena's units: all of the run so far, and those still in play.
std::pair<int, int> ArenaUnits(const GameApp& app) {
    GameObject* arena = app.Maps() ? app.Maps()->SurvivalMapGO() : nullptr;
    SurvivalRoom* room = arena ? arena->GetComponent<SurvivalRoom>() : nullptr;
    if (!room) return {0, 0};
    int active = 0;
    for (Enemy* unit : room->ListOfEnemy())
        active += unit->Object().ActiveSelf();
    return {static_cast<int>(room->ListOfEnemy().size()), active};
}

struct Window {
    int frames = 0;
    double totalUs = 0.0;
    double worstUs = 0.0;
    FrameHeapStats heap;
    int mostUnits = 0;
    int mostActive = 0;
};
} // namespace

int main() {
    Log::SetQuiet(true);
    const std::string folder = (std::filesystem::temp_directory_path() / "zapwell-bench-survival").string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    AppOptions options;
    options.headless = true;
    options.survival = true;
    options.autoplay = true;
    options.dataDir = folder;
    {
        GameApp app(options);
        std::printf("Survival run, a row per %.0f s of game time\n", WINDOW_SECONDS);
        std::printf("%8s %10s %10s %11s %11s %14s %7s %7s %8s\n", "game s", "mean us", "worst us",
                    "play ours", "play bullet", "change frames", "units", "in play", "RSS MB");
        std::printf("%8s %10s %10s %11s %11s %14s\n", "", "", "", "/frame", "/frame", "(allocs)");
        FrameHeapStats whole;
        Window w;
        double windowEnd = WINDOW_SECONDS;
        bool running = true;
        for (int frame = 0; frame < MAX_FRAMES && running; ++frame) {
            w.heap.BeginFrame();
            whole.BeginFrame();
            const auto start = std::chrono::steady_clock::now();
            running = app.Frame();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            w.heap.EndFrame();
            whole.EndFrame();
            ++w.frames;
            w.totalUs += us;
            w.worstUs = std::max(w.worstUs, us);
            const auto [units, active] = ArenaUnits(app);
            w.mostUnits = std::max(w.mostUnits, units);
            w.mostActive = std::max(w.mostActive, active);
            if (Time::UnscaledNow() < windowEnd && running) continue;
            const FrameHeapStats::Tally& change = w.heap.LevelChanges();
            std::printf("%8.0f %10.1f %10.1f %11.2f %11.2f %6d (%6llu) %7d %7d %8.1f\n", Time::UnscaledNow(),
                        w.totalUs / w.frames, w.worstUs, w.heap.Play().OursPerFrame(),
                        w.heap.Play().BulletPerFrame(), change.frames,
                        static_cast<unsigned long long>(change.ours + change.bullet), w.mostUnits, w.mostActive,
                        ResidentMegabytes());
            w = Window();
            windowEnd += WINDOW_SECONDS;
        }
        const FrameHeapStats::Tally& play = whole.Play();
        const FrameHeapStats::Tally& change = whole.LevelChanges();
        std::printf("play: %d frames, %.2f allocations per frame ours, %.2f Bullet's; level changes: %d frames, "
                    "%.1f ours and %.1f Bullet's per frame\n",
                    play.frames, play.OursPerFrame(), play.BulletPerFrame(), change.frames, change.OursPerFrame(),
                    change.BulletPerFrame());
    }
    std::filesystem::remove_all(folder);
    return 0;
}
