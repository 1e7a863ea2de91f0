#include "app/FrameHeapStats.h"

#include "game/GameController.h"
#include "platform/HeapCount.h"

void FrameHeapStats::BeginFrame() {
    _oursAtStart = HeapCount::Ours();
    _bulletAtStart = HeapCount::Bullet();
    _playChangesAtStart = GameController::PlayChanges();
    _inPlayAtStart = GameController::InPlay();
}

void FrameHeapStats::EndFrame() {
    const bool played =
        _inPlayAtStart && GameController::InPlay() && GameController::PlayChanges() == _playChangesAtStart;
    Add(played, HeapCount::Ours() - _oursAtStart, HeapCount::Bullet() - _bulletAtStart);
}

void FrameHeapStats::Add(bool inPlay, uint64_t ours, uint64_t bullet) {
    Tally& t = inPlay ? _play : _levelChanges;
    ++t.frames;
    t.ours += ours;
    t.bullet += bullet;
}
