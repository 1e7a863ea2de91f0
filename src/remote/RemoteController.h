#pragma once
// The TV-style remote in the player's hand. Every frame it casts the aiming ray from its tip and keeps
// the unit it hits as the target; it takes presses from its buttons while enabled, idle and aimed, plays
// the button's clip, locks itself for a moment and hands the target to the button; it switches the skill
// buttons on and off and wears the selected skin.
#include "game/EventCallback.h"
#include "level/PlayerRemote.h"
#include "platform/Component.h"
#include "remote/PressAction.h"
#include "remote/RemoteAnimation.h"
#include "units/UnitHandle.h"

#include <vector>

class Animator;
class Beam;
class Enemy;
class Material;
class PowerButton;
class RemoteFeedback;
class RemoteButton;
class SkillButton;

class RemoteController : public Component, public PlayerRemote {
public:
    static constexpr float PRESS_BUTTON_ANIMATION_TIME = 0.5f;
    static constexpr float TIME_TRANSITION_ANIMATION = 0.0f;

    // Scene wiring, set by whoever builds the remote (before it wakes).
    struct Setup {
        Animator* animator = nullptr;
        GameObject* bodyHolder = nullptr;
        GameObject* raycastTrans =
            nullptr; // the ray runs along its local -z; its z scale is the beam's length
        Beam* raycastBeam = nullptr;
        GameObject* buttonHolder = nullptr;
        float raycastLength = 10.0f;
        int mask = 0;
        bool isEnable = false;
        std::vector<RemoteAnimation> listOfAnimation;
        RemoteFeedback* feedback = nullptr; // what the player sees and feels of a press
    };
    void Configure(Setup setup);

    void Init() override;
    void InitOfLevel() override;
    void InitSurvivalMode() override;
    void SetPowerButton(int num) override;
    // The press flow: refused unless enabled, idle and aimed at a unit. A refused press for want of a
    // target, and an accepted one the button can do nothing with, are dud presses.
    void PressButton(RemoteButton* remoteButton, const PressAction& callback);

    // The dud press: the remote was idle but had no target, or the button could do nothing to the target
    // (POWER at a speaker or with no presses left, a skill that is grey). Play goes on as if there had been
    // no press (or as the accepted press it was); the button wobbles, the beam flashes, the dud sound
    // plays, and whoever subscribes hears of it with the button pressed.
    using DudPressCallback = EventCallback<RemoteButton*>;
    static void SubscribeOnDudPress(DudPressCallback callback);
    static void UnsubscribeOnDudPress(DudPressCallback callback);
    // Switches one skill button that is off on, at random.
    void UnlockRandomSkill();

    bool IsEnable() const override { return _isEnable; }
    void SetIsEnable(bool enabled) override { _isEnable = enabled; }
    float RayCastLength() const { return _raycastLength; }
    void SetRayCastLength(float length) override { _raycastLength = length; }
    Enemy* TargetEnemy() const { return _targetEnemy.Get(); }
    // For checks and showcases.
    bool CanPress() const { return _canPress; }
    bool RayHits() const { return _rayHits; }
    const Color& BeamColor() const;
    // Where the ray met the unit layer this frame (while RayHits).
    const Vec3& HitPoint() const { return _hitPoint; }
    // The node the ray leaves from; it runs along the node's -z.
    GameObject* RayNode() const { return _raycastTrans; }
    PowerButton* GetPowerButton() const { return _powerButton; }
    const std::vector<SkillButton*>& ListOfSkillButton() const { return _listOfSkillButton; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void InitRemote();
    void InitRayCast();
    void InitAllButton();
    void EnableActiveSkill();
    void InitBodyPart();
    void AddActionOfRemote();
    void RemoveActionOfRemote();
    void UnlockSkillButton(int id);
    void ChangeRemoteSkin(int id);
    void PressButtonAnimation(RemoteAnimationName animationName);
    void IdleAniamtion();
    void RayCasting();
    void DudPress(RemoteButton& button);
    void DisableAllSkillButton();
    void OnUnlockRandomSkillSurvival() { UnlockRandomSkill(); }
    Routine PressRoutine(RemoteAnimationName animationName);
    const RemoteAnimation* FindAnimation(RemoteAnimationName name) const;
    void CrossFade(const RemoteAnimation* animation);

    Animator* _animator = nullptr;
    bool _isEnable = false;
    GameObject* _bodyHolder = nullptr;
    GameObject* _raycastTrans = nullptr;
    float _raycastLength = 10.0f;
    Beam* _raycastBeam = nullptr;
    int _mask = 0;
    RemoteFeedback* _feedback = nullptr;
    GameObject* _buttonHolder = nullptr;
    std::vector<RemoteAnimation> _listOfAnimation;
    bool _canPress = false;
    bool _rayHits = false;
    bool _subscribed = false;
    // By handle: a press that comes before the next aim never reaches a unit freed since.
    UnitHandle _targetEnemy;
    Vec3 _hitPoint{0.0f};
    const RemoteAnimation* _remoteIdleAnimation = nullptr;
    PowerButton* _powerButton = nullptr;
    std::vector<SkillButton*> _listOfSkillButton;
    std::vector<Material*> _listOfBodyMaterial;
    std::vector<SkillButton*> _offButtons; // reused by UnlockRandomSkill
};
