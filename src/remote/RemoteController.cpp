/*
 * Runs the held remote: on each Update a ray from its tip finds the unit aimed at, and a tapped
 * button comes in through PressButton, which acts on that unit or answers with a dud. A press on a
 * unit locks out further ones until PressRoutine has played the clip and started the fade back to
 * rest. Configure must come before Init, which collects the buttons and materials that later calls
 * switch on or re-skin. Init also subscribes to GameFlow's events, and OnDisable drops them; the
 * dud listeners are shared by all remotes.
 */
#include "remote/RemoteController.h"

#include "game/GameFlow.h"
#include "platform/Animator.h"
#include "platform/Beam.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "remote/ButtonCatalogue.h"
#include "remote/PowerButton.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteFeedback.h"
#include "remote/RemoteSkins.h"
#include "remote/SkillButton.h"
#include "services/AudioController.h"
#include "units/Enemy.h"

#include <algorithm>

namespace {
std::vector<RemoteController::DudPressCallback>& DudPressListeners() {
    static std::vector<RemoteController::DudPressCallback> listeners;
    return listeners;
}

const Color HIT_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
const Color MISS_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

const char* AnimationLabel(RemoteAnimationName name) {
    if (name == RemoteAnimationName::Idle) return "Idle";
    for (const ButtonEntry& entry : ButtonCatalogue::ENTRIES)
        if (entry.press == name) return entry.pressLabel;
    return "?";
}
} // namespace

void RemoteController::Configure(Setup setup) {
    _animator = setup.animator;
    _bodyHolder = setup.bodyHolder;
    _raycastTrans = setup.raycastTrans;
    _raycastBeam = setup.raycastBeam;
    _buttonHolder = setup.buttonHolder;
    _raycastLength = setup.raycastLength;
    _mask = setup.mask;
    _isEnable = setup.isEnable;
    // FindAnimation hands out pointers into this list and InitRemote keeps one, so a new Configure
    // calls for a new Init.
    _listOfAnimation = std::move(setup.listOfAnimation);
    _feedback = setup.feedback;
}

// The order counts: the buttons and body materials are collected and the events subscribed before
// the saved skin goes on, so a skin change raised by that last call finds everything it has to
// colour.
void RemoteController::Init() {
    InitRemote();
    InitAllButton();
    InitBodyPart();
    AddActionOfRemote();
    GameFlow::PutOnSavedSkin();
}

void RemoteController::InitOfLevel() {
    EnableActiveSkill();
}

void RemoteController::InitSurvivalMode() {
    DisableAllSkillButton();
}

void RemoteController::SetPowerButton(int num) {
    if (_powerButton) _powerButton->SetUpButton(num);
}

void RemoteController::PressButton(RemoteButton* remoteButton, const PressAction& callback) {
    // A tap during another press's clip is dropped without a dud.
    if (!_isEnable || !_canPress || !remoteButton) return;
    // The unit found by the latest RayCasting. With none, no clip plays and _canPress stays true,
    // so the player can tap again at once.
    Enemy* target = _targetEnemy.Get();
    if (!target) {
        DudPress(*remoteButton);
        return;
    }
    // Asked before the callback, whose effect may change the very state ActsOn looks at. A button
    // that does nothing to the unit still plays its clip, and then gets the dud as well.
    const bool acts = remoteButton->ActsOn(target);
    StartRoutine(PressRoutine(remoteButton->AnimationName()));
    callback(target);
    if (_feedback) _feedback->Accepted(*remoteButton, target, acts);
    if (!acts) DudPress(*remoteButton);
}

void RemoteController::DudPress(RemoteButton& button) {
    if (_feedback) _feedback->Miss(button);
    // A press that hit nothing, or that the button could do nothing with, gets its dull answer first.
    AudioController::PlaySound(SoundClips::Dud);
    const std::vector<DudPressCallback>& listeners = DudPressListeners();
    // By index: a listener may unsubscribe while it is told.
    for (size_t i = 0; i < listeners.size(); ++i) {
        // A copy, so the callback being run stays whole if the list shrinks or grows during the
        // call.
        const DudPressCallback callback = listeners[i];
        callback(&button);
    }
}

void RemoteController::SubscribeOnDudPress(DudPressCallback callback) {
    std::vector<DudPressCallback>& listeners = DudPressListeners();
    if (callback && std::find(listeners.begin(), listeners.end(), callback) == listeners.end())
        listeners.push_back(callback);
}

void RemoteController::UnsubscribeOnDudPress(DudPressCallback callback) {
    std::vector<DudPressCallback>& listeners = DudPressListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), callback), listeners.end());
}

// _canPress stays false for the whole wait, also when the button has no clip. It turns true as the
// fade to rest begins, not when that fade is done.
Routine RemoteController::PressRoutine(RemoteAnimationName animationName) {
    _canPress = false;
    PressButtonAnimation(animationName);
    co_await Wait(PRESS_BUTTON_ANIMATION_TIME);
    IdleAniamtion();
    _canPress = true;
}

// Collects the buttons still off and switches one of them on; with all of them on it returns
// before drawing a number from an empty range.
void RemoteController::UnlockRandomSkill() {
    _offButtons.clear();
    for (SkillButton* button : _listOfSkillButton)
        if (!button->IsActive()) _offButtons.push_back(button);
    if (_offButtons.empty()) return;
    // The index must stay below the size: three buttons off allow 0, 1 or 2.
    const int index = Random::Range(0, static_cast<int>(_offButtons.size()));
    _offButtons[index]->SetIsActive(true);
}

const Color& RemoteController::BeamColor() const {
    static const Color NONE{0.0f};
    return _raycastBeam ? _raycastBeam->color : NONE;
}

void RemoteController::Start() {
    InitRayCast();
}

void RemoteController::Update() {
    RayCasting();
}

void RemoteController::OnDisable() {
    RemoveActionOfRemote();
}

void RemoteController::InitRemote() {
    _canPress = true;
    _remoteIdleAnimation = FindAnimation(RemoteAnimationName::Idle);
    IdleAniamtion();
}

void RemoteController::InitRayCast() {
    if (!_raycastTrans) return;
    // Stretches the tip's transform along z to the ray's length, keeping its x and y scale, so a
    // length of 25 gives a z scale of 25.
    const Vec3 scale = _raycastTrans->LocalScale();
    _raycastTrans->SetLocalScale(Vec3(scale.x, scale.y, _raycastLength));
}

void RemoteController::InitAllButton() {
    _powerButton = nullptr;
    _listOfSkillButton.clear();
    std::vector<RemoteButton*> buttons;
    if (_buttonHolder) _buttonHolder->GetComponentsInChildren<RemoteButton>(buttons);
    for (RemoteButton* button : buttons) {
        // A disabled button is not given its remote here, so a tap on it ends in
        // RemoteButton::OnTapped.
        if (!button->Enabled()) continue;
        button->Init(this);
        // Skill buttons are kept in the order found, which EnableActiveSkill relies on.
        if (auto* power = button->Object().GetComponent<PowerButton>())
            _powerButton = power;
        else if (auto* skill = button->Object().GetComponent<SkillButton>())
            _listOfSkillButton.push_back(skill);
    }
    _offButtons.reserve(_listOfSkillButton.size());
    EnableActiveSkill();
}

// Pairs skills with buttons by position and stops at the shorter list. It only switches on: with
// skills 0 and 2 unlocked, button 1 keeps whatever state it had.
void RemoteController::EnableActiveSkill() {
    const std::vector<Skill>& skills = GameFlow::ListOfSkill();
    for (size_t i = 0; i < _listOfSkillButton.size() && i < skills.size(); ++i)
        if (skills[i].isUnlock) _listOfSkillButton[i]->SetIsActive(true);
}

void RemoteController::DisableAllSkillButton() {
    for (SkillButton* button : _listOfSkillButton)
        button->SetIsActive(false);
}

void RemoteController::InitBodyPart() {
    _listOfBodyMaterial.clear();
    if (!_bodyHolder) return;
    std::vector<MeshRenderer*> renderers;
    _bodyHolder->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* renderer : renderers)
        _listOfBodyMaterial.push_back(&renderer->MaterialInstance());
}

void RemoteController::AddActionOfRemote() {
    // The flag keeps a second Init from subscribing twice.
    if (_subscribed) return;
    _subscribed = true;
    GameFlow::SubscribeOnUnlockNewSkillEvent({this, &RemoteController::UnlockSkillButton});
    GameFlow::SubscribeOnChangeSkinEvent({this, &RemoteController::ChangeRemoteSkin});
    GameFlow::SubscribeOnUnlockRandomSkillSurvival(
        {this, &RemoteController::OnUnlockRandomSkillSurvival});
}

void RemoteController::RemoveActionOfRemote() {
    if (!_subscribed) return;
    _subscribed = false;
    GameFlow::UnsubscribeOnUnlockNewSkillEvent({this, &RemoteController::UnlockSkillButton});
    GameFlow::UnsubscribeOnChangeSkinEvent({this, &RemoteController::ChangeRemoteSkin});
    GameFlow::UnsubscribeOnUnlockRandomSkillSurvival(
        {this, &RemoteController::OnUnlockRandomSkillSurvival});
}

void RemoteController::UnlockSkillButton(int id) {
    for (SkillButton* button : _listOfSkillButton)
        if (button->Id() == id) {
            button->SetIsActive(true);
            return;
        }
    Log::Info("Remote: no skill button for skill " + std::to_string(id));
}

void RemoteController::ChangeRemoteSkin(int id) {
    const Skin* skin = nullptr;
    for (const Skin& s : GameFlow::ListOfSkin())
        if (s.idSkin == id) {
            skin = &s;
            break;
        }
    if (!skin) {
        Log::Info("Remote: no skin " + std::to_string(id) + "; the remote keeps its look");
        return;
    }
    std::shared_ptr<Texture> texture = RemoteSkins::TextureFor(skin->texture);
    // Left before any material is touched, so a skin without a texture cannot leave the remote
    // half changed.
    if (!texture) return;
    if (_powerButton && _powerButton->GetMaterial()) _powerButton->GetMaterial()->mainTexture = texture;
    for (SkillButton* button : _listOfSkillButton)
        if (button->GetMaterial()) button->GetMaterial()->mainTexture = texture;
    for (Material* material : _listOfBodyMaterial)
        material->mainTexture = texture;
}

void RemoteController::PressButtonAnimation(RemoteAnimationName animationName) {
    const RemoteAnimation* animation = FindAnimation(animationName);
    if (!animation) {
        Log::Info(std::string("Remote: no clip for ") + AnimationLabel(animationName));
        return;
    }
    CrossFade(animation);
}

void RemoteController::IdleAniamtion() {
    CrossFade(_remoteIdleAnimation);
}

void RemoteController::CrossFade(const RemoteAnimation* animation) {
    // A null animation or clip leaves the current pose, so callers need no test of their own.
    if (!_animator || !animation || !animation->animationClip) return;
    _animator->CrossFade(animation->animationClip->Name(), TIME_TRANSITION_ANIMATION);
}

const RemoteAnimation* RemoteController::FindAnimation(RemoteAnimationName name) const {
    for (const RemoteAnimation& animation : _listOfAnimation)
        if (animation.animationName == name) return &animation;
    return nullptr;
}

void RemoteController::RayCasting() {
    if (!_raycastTrans) return;
    const Vec3 origin = _raycastTrans->Position();
    const Vec3 direction = -_raycastTrans->Forward();
    RaycastHit hit;
    _rayHits = Physics::Raycast(origin, direction, _raycastLength, _mask, hit);
    // The colour tells of any hit within the mask, while a target needs an Enemy on the hit object
    // itself.
    if (_raycastBeam) _raycastBeam->color = _rayHits ? HIT_COLOR : MISS_COLOR;
    Enemy* aimed = _rayHits && hit.object ? hit.object->GetComponent<Enemy>() : nullptr;
    // Replaced on each cast, so looking away empties the handle and the next press is a dud.
    _targetEnemy = aimed ? UnitHandle::Of(*aimed) : UnitHandle();
    _hitPoint = hit.point;
}
