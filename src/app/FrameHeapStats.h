#pragma once
// The heap blocks each frame took, ours and the physics library's, counted apart for frames of play and for
// level changes: a frame is play when a level or a survival run was being played all through it, and a
// level change when play began or ended during it or none was going on (menus, result panels, the ads
// between levels). Recording allocates nothing.
#include <cstdint>

class FrameHeapStats {
public:
    struct Tally {
        int frames = 0;
        uint64_t ours = 0;
        uint64_t bullet = 0;
        double OursPerFrame() const { return frames ? static_cast<double>(ours) / frames : 0.0; }
        double BulletPerFrame() const { return frames ? static_cast<double>(bullet) / frames : 0.0; }
    };

    // Call around one frame.
    void BeginFrame();
    void EndFrame();
    // Counts one frame that took these blocks; inPlay: played all through.
    void Add(bool inPlay, uint64_t ours, uint64_t bullet);

    const Tally& Play() const { return _play; }
    const Tally& LevelChanges() const { return _levelChanges; }

private:
    Tally _play;
    Tally _levelChanges;
    uint64_t _oursAtStart = 0;
    uint64_t _bulletAtStart = 0;
    uint64_t _playChangesAtStart = 0;
    bool _inPlayAtStart = false;
};
