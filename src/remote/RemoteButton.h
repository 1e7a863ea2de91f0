#pragma once
// A button of the remote model. A tap on its collider goes to the remote, which accepts the press only
// while enabled, idle and aimed at a unit, and then runs OnPressAction with the target.
#include "platform/Component.h"
#include "remote/PressAction.h"
#include "remote/RemoteAnimationName.h"

class Enemy;
class RemoteController;

class RemoteButton : public Component {
public:
    PressAction OnPressAction;

    // Called once by the remote while it sets up its buttons.
    virtual void Init(RemoteController* remoteController);
    RemoteAnimationName AnimationName() const { return _animationName; }
    // Scene wiring: the remote's clip for a press of this button.
    void SetAnimationName(RemoteAnimationName name) { _animationName = name; }
    bool IsInitialised() const { return _remoteController != nullptr; }
    // Shows the button's own state again on its cap (after something else has coloured it).
    virtual void RefreshLook() {}
    // Whether a press now would do anything to the unit (a grey or spent button, or a unit the button
    // leaves alone, does nothing: the remote then shows a miss).
    virtual bool ActsOn(const Enemy* enemy) const { return enemy != nullptr; }
    // Whether the button's effect turns the unit into another mood or takes it away (a hit worth a flash).
    virtual bool ChangesState() const { return false; }

protected:
    // The button's effect on the target unit.
    virtual void PressButtonAction(Enemy* enemy) { (void)enemy; }
    void OnTapped() override;

    RemoteController* _remoteController = nullptr;
    RemoteAnimationName _animationName = RemoteAnimationName::Idle;
};
