#pragma once
// Sits on the gift box: its clip's "BoxedAction" event is the moment the unit inside is gone.
#include "platform/Animator.h"
#include "platform/Component.h"

#include <functional>

class GiftBoxBehavior : public Component, public AnimationEventReceiver {
public:
    static constexpr const char* BOXED_EVENT = "BoxedAction";

    std::function<void()> OnBoxedAction;

    // Fired by the box's clip.
    void BoxedAction();
    void OnAnimationEvent(std::string_view name) override;

protected:
    void OnDisable() override { OnBoxedAction = nullptr; }
};
