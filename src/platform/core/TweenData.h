#pragma once
// One pooled tween slot.
#include "platform/Tween.h"

struct TweenData {
    uint32_t generation = 1;
    bool active = false;
    bool inFreeList = false;
    bool started = false;
    bool fresh = false; // added during this tween update: it starts moving next frame
    bool hasFrom = false;
    bool unscaled = false;
    int dims = 1;
    InlineFunction<Vec4()> get;
    InlineFunction<void(const Vec4&)> set;
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    Vec4 from{0.0f};
    float duration = 0.0f;
    float delayLeft = 0.0f;
    float position = 0.0f; // seconds into the current loop
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    const void* target = nullptr;
    TweenCallback onStart;
    TweenCallback onComplete;
    TweenCallback onUpdate;
};
