#include "app/FrameHeapStats.h"

#include "app/HeapStacks.h"
#include "game/GameFlow.h"
#include "platform/HeapCount.h"

void FrameHeapStats::BeginFrame() {
    _oursAtStart = HeapCount::Ours();
    _bulletAtStart = HeapCount::Bullet();
    _playChangesAtStart = GameFlow::PlayChanges();
    _inPlayAtStart = GameFlow::InPlay();
}

void FrameHeapStats::EndFrame() {
    const bool played =
        _inPlayAtStart && GameFlow::InPlay() && GameFlow::PlayChanges() == _playChangesAtStart;
    Add(played, HeapCount::Ours() - _oursAtStart, HeapCount::Bullet() - _bulletAtStart);
    HeapStacks::EndFrame(played);
    // Play began or ended: what the last level freed goes back to the system before the next one grows.
    if (GameFlow::PlayChanges() != _playChangesAtStart) HeapCount::GiveBackFreePages();
}

void FrameHeapStats::Add(bool inPlay, uint64_t ours, uint64_t bullet) {
    Tally& t = inPlay ? _play : _levelChanges;
    ++t.frames;
    t.ours += ours;
    t.bullet += bullet;
}
