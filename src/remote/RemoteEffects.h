#pragma once
// The skills' effects, as templates the skill buttons copy into the scene. Each is sized for a unit of
// scale 1 standing with its feet at the copy's origin.
#include "platform/AnimationClip.h"
#include "platform/Template.h"

#include <memory>

class RemoteEffects {
public:
    static constexpr float GIFT_BOX_CLIP_LENGTH = 1.2f;
    static constexpr float GIFT_BOX_BOXED_TIME = 0.55f;

    // A swirling dark disc with a glowing rim, centred on the copy's origin.
    static Template BlackHole();
    // A present that drops over the unit; its clip fires "BoxedAction" once the box is shut.
    static Template GiftBox();
    static std::shared_ptr<AnimationClip> GiftBoxClip();
    // Frost creeping up round the unit.
    static Template Frostbite();
    // A clear blue block round the unit.
    static Template IceBlock();
    // The block's shards, each a small rigid body, to be thrown out by an explosion.
    static Template IcePieces();
    // A bolt from the sky down to the unit, with a flash and sparks.
    static Template Lightning();
};
