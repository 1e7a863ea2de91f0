/*
 * Moves the game between start, win, lose, survival and the next level. The scene's controller
 * holds the user, skill and shop data, and GameFlow's static operations reach it through the one
 * gameController pointer. An operation that starts or ends play sets the play state first, then
 * raises its event or loads a map, and asks GameServices for sounds, screens and ads. Progress is
 * written after the events, so changes made by subscribers are saved too. Without a controller the
 * properties give defaults and the steps that need one are skipped.
 */
#include "game/GameController.h"

#include "game/GameServices.h"
#include "game/PrefsSettings.h"
#include "game/ProgressFiles.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <algorithm>

namespace {
// Stand-ins until the scene hands over its assets, so the static properties always have a source.
UserSO unwiredUser;
SkillSO unwiredSkills;
ShopSO unwiredShop;

GameServices& Services() {
    return GameServices::Installed();
}

// The single instance GameFlow's operations act on (null while there is none).
GameController* Game() {
    return GameController::gameController;
}

void ReleaseSoundsAndMusic() {
    Services().ReleaseSoundsAndMusic();
}

void ShowInterstitial() {
    Services().ShowInterstitial();
}

// Kept outside the controller, so the state does not depend on whether a scene has one.
bool g_inPlay = false;
// Lets a caller notice a change that InPlay hides: a win followed by a new start takes the count
// from 4 to 6, while InPlay is true at both readings.
uint64_t g_playChanges = 0;

// Every call is a change, even to the same state: a skipped level starts the next while still in play.
void SetInPlay(bool inPlay) {
    g_inPlay = inPlay;
    ++g_playChanges;
    // The copies play took from the stock are made again while the level starts, not in play.
    if (inPlay && Engine::Exists()) Scene::Current().Restock();
}
} // namespace

GameController* GameController::gameController = nullptr;

GameEvent<> GameEvents::OnStartGameEvent;
GameEvent<> GameEvents::OnWinGameEvent;
GameEvent<> GameEvents::OnLoseGameEvent;
GameEvent<> GameEvents::OnStartSurvivalEvent;
GameEvent<> GameEvents::OnEndSurvivalEvent;
GameEvent<int> GameEvents::OnUnlockNewSkillEvent;
GameEvent<int> GameEvents::OnChangeSkinEvent;
GameEvent<int> GameEvents::OnUpdateScoreEvent;
GameEvent<> GameEvents::OnUnlockRandomSkillSurvival;

void GameController::SetDataAssets(UserSO* userSO, SkillSO* skillSO, ShopSO* shopSO) {
    _userSO = userSO;
    _skillSO = skillSO;
    _shopSO = shopSO;
}

// The controller that wakes last becomes the instance. From here on the three data pointers are
// set, which GameFlow relies on: it tests for a controller but not for its assets.
void GameController::Awake() {
    gameController = this;
    if (!_userSO) _userSO = &unwiredUser;
    if (!_skillSO) _skillSO = &unwiredSkills;
    if (!_shopSO) _shopSO = &unwiredShop;
}

void GameController::Start() {
    StartRoutine(StartSequence());
}

void GameController::OnDestroy() {
    // A controller that a newer one has replaced must leave the pointer and the events alone, or
    // it would cut off the newer scene's subscribers.
    if (gameController != this) return;
    gameController = nullptr;
    // The subscribers live in this scene and go with it; a later scene starts with empty events.
    ClearEvents();
}

// An event added to GameEvents needs a line here, or its callbacks outlive the scene and are
// called on objects that are gone.
void GameEvents::ClearEvents() {
    OnStartGameEvent.Clear();
    OnWinGameEvent.Clear();
    OnLoseGameEvent.Clear();
    OnStartSurvivalEvent.Clear();
    OnEndSurvivalEvent.Clear();
    OnUnlockNewSkillEvent.Clear();
    OnChangeSkinEvent.Clear();
    OnUpdateScoreEvent.Clear();
    OnUnlockRandomSkillSurvival.Clear();
}

// Saved progress is loaded before InitGame, so the player, maps and screens are set up with the
// real data. The first map follows after another end of frame, once all three have been set up.
Routine GameController::StartSequence() {
    if (uIController) Services().ShowLoadingScreen(*uIController);
    LoadSkillData();
    LoadShopData();
    LoadUserData();
    // Has to follow LoadUserData, which would otherwise put the saved level back. A launch level
    // outside the range leaves the saved one in place.
    if (_launchLevel >= UserSO::MIN_LEVEL_ID && _launchLevel <= UserSO::MAX_LEVEL_ID)
        _userSO->SetCurrentLevelId(_launchLevel);
    co_await EndOfFrame();
    InitGame();
    co_await EndOfFrame();
    if (_launchSurvival) {
        GoToSurvivalMode();
        Services().OpenSurvivalStart();
    } else {
        CurrentLevel();
    }
}

void GameController::InitGame() {
    // Each of the three controllers is optional, so a scene may leave out any of them.
    if (playerController) Services().InitPlayer(*playerController);
    if (mapController) Services().InitMaps(*mapController);
    if (uIController) Services().InitScreens(*uIController);
}

void GameController::CurrentLevel() {
    if (mapController) Services().LoadLevel(*mapController, CurrentLevelId());
}

void GameController::NextLevel() {
    int id = _userSO->CurrentLevelId();
    if (id >= UserSO::MAX_LEVEL_ID)
        Log::Info("Level " + std::to_string(id) + " is the last level id: it is played again");
    else
        _userSO->SetCurrentLevelId(std::max(id, UserSO::MIN_LEVEL_ID - 1) + 1);
    CurrentLevel();
}

// Event access.

void GameEvents::SubscribeOnWinGameEvent(const Action& c) {
    OnWinGameEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnWinGameEvent(const Action& c) {
    OnWinGameEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnLoseGameEvent(const Action& c) {
    OnLoseGameEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnLoseGameEvent(const Action& c) {
    OnLoseGameEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnStartSurvivalEvent(const Action& c) {
    OnStartSurvivalEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnStartSurvivalEvent(const Action& c) {
    OnStartSurvivalEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnEndSurvivalEvent(const Action& c) {
    OnEndSurvivalEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnEndSurvivalEvent(const Action& c) {
    OnEndSurvivalEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnUnlockNewSkillEvent(const IntAction& c) {
    OnUnlockNewSkillEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnUnlockNewSkillEvent(const IntAction& c) {
    OnUnlockNewSkillEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnChangeSkinEvent(const IntAction& c) {
    OnChangeSkinEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnChangeSkinEvent(const IntAction& c) {
    OnChangeSkinEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnUpdateScoreEvent(const IntAction& c) {
    OnUpdateScoreEvent.Subscribe(c);
}
void GameEvents::UnsubscribeOnUpdateScoreEvent(const IntAction& c) {
    OnUpdateScoreEvent.Unsubscribe(c);
}
void GameEvents::SubscribeOnUnlockRandomSkillSurvival(const Action& c) {
    OnUnlockRandomSkillSurvival.Subscribe(c);
}
void GameEvents::UnsubscribeOnUnlockRandomSkillSurvival(const Action& c) {
    OnUnlockRandomSkillSurvival.Unsubscribe(c);
}

// Properties.

bool GameFlow::InScene() {
    return Game() != nullptr;
}

MapController* GameFlow::Maps() {
    return Game() ? Game()->mapController : nullptr;
}

PlayerController* GameFlow::Player() {
    return Game() ? Game()->playerController : nullptr;
}

int GameFlow::CurrentLevelId() {
    // Level ids start at 1, so 0 without a controller cannot be taken for a real level.
    return Game() ? Game()->_userSO->CurrentLevelId() : 0;
}

int GameFlow::CurrentSkinId() {
    return Game() ? Game()->_userSO->CurrentSkinId() : 0;
}

int GameFlow::CurrentSkillProgressId() {
    return Game() ? Game()->_userSO->CurrentSkillProgressId() : 0;
}

int GameFlow::CurrentHighestScore() {
    return Game() ? Game()->_userSO->CurrentHighestScore() : 0;
}

void GameFlow::SetCurrentHighestScore(int score) {
    if (Game()) Game()->_userSO->SetCurrentHighestScore(score);
}

std::vector<Skill>& GameFlow::ListOfSkill() {
    return (Game() ? Game()->_skillSO : &unwiredSkills)->ListOfSkill;
}

int GameFlow::SkillNotUnlockCount() {
    return (Game() ? Game()->_skillSO : &unwiredSkills)->SkillNotUnlockCount();
}

std::vector<Skin>& GameFlow::ListOfSkin() {
    return (Game() ? Game()->_shopSO : &unwiredShop)->ListOfSkin;
}

::GameMode GameFlow::GameMode() {
    return Game() ? Game()->_gameMode : ::GameMode::Normal;
}

bool GameFlow::SurvivalFirstTime() {
    // A setting that was never written reads as false.
    return PrefsSettings::TryGetBool(GameController::FIRST_TIME_PLAY_SURVIVAL_MODE).value_or(false);
}

void GameFlow::SetSurvivalFirstTime(bool value) {
    PrefsSettings::SetBool(GameController::FIRST_TIME_PLAY_SURVIVAL_MODE, value);
}

// Raise operations.

bool GameFlow::InPlay() {
    return g_inPlay;
}

uint64_t GameFlow::PlayChanges() {
    return g_playChanges;
}

void GameFlow::StartGameEvent() {
    // Set before the event, so a subscriber that asks InPlay already gets the new state.
    SetInPlay(true);
    Log::Info("===> Start Game");
    OnStartGameEvent.Raise();
    // Saved after the event, so whatever subscribers changed in the user data is included.
    if (Game()) Game()->SaveUserData();
    Services().ReportLevelStart(CurrentLevelId());
}

// Saves the skills but not the user data, and leaves the level id alone. The win is therefore
// reported for the level just played; PlayNextLevel is what moves on and saves the new id.
void GameFlow::WinGameEvent() {
    SetInPlay(false);
    Log::Info("===> Win Game");
    OnWinGameEvent.Raise();
    if (Game()) Game()->SaveSkillData();
    ShowInterstitial();
    Services().ReportLevelWin(CurrentLevelId());
}

// Writes no progress: losing changes neither the level id nor the skills here.
void GameFlow::LoseGameEvent() {
    SetInPlay(false);
    Log::Info("===> Lose Game");
    OnLoseGameEvent.Raise();
    Services().PlayLoseSound();
    Services().VibrateShort();
    ShowInterstitial();
}

void GameFlow::StartSurvivalEvent() {
    SetInPlay(true);
    OnStartSurvivalEvent.Raise();
}

void GameFlow::EndSurvivalEvent() {
    SetInPlay(false);
    OnEndSurvivalEvent.Raise();
    // The highest score is part of the user data, so one set by a subscriber during the event is
    // saved here.
    if (Game()) Game()->SaveUserData();
    Services().VibrateShort();
    ShowInterstitial();
}

// Marks no skill as unlocked itself. That is left to the subscribers, whose changes are in place
// when the skills are saved.
void GameFlow::UnlockNewSkill(int id) {
    Services().PlayUnlockSound();
    OnUnlockNewSkillEvent.Raise(id);
    if (Game()) Game()->SaveSkillData();
}

void GameFlow::ChangeSkin(int id) {
    // Raised before the id is stored, so during the event CurrentSkinId still gives the previous
    // skin. Without a controller subscribers hear of the change but nothing is kept.
    OnChangeSkinEvent.Raise(id);
    if (!Game()) return;
    Game()->_userSO->SetCurrentSkinId(id);
    Game()->SaveUserData();
}

// Applies the saved skin if the shop lists it, or if there is no list to compare with. Otherwise
// the first skin is only announced and the saved id stays: with 9 saved and skins 1, 2, 3 the
// event carries 1, while this method leaves 9 in the user data.
void GameFlow::PutOnSavedSkin() {
    const int saved = CurrentSkinId();
    const auto& skins = ListOfSkin();
    bool listed = std::any_of(skins.begin(), skins.end(), [saved](const Skin& s) { return s.idSkin == saved; });
    if (listed || skins.empty()) {
        ChangeSkin(saved);
        return;
    }
    OnChangeSkinEvent.Raise(skins.front().idSkin);
    if (Game()) Game()->SaveUserData();
}

void GameFlow::UpdateScore(int amount) {
    OnUpdateScoreEvent.Raise(amount);
}

void GameFlow::UnlockRandomSkillSurvival() {
    OnUnlockRandomSkillSurvival.Raise();
}

// Other operations.

void GameFlow::UpdateSkillProcess(int id) {
    if (Game()) Game()->_userSO->SetCurrentSkillProgressId(id);
}

void GameFlow::UnlockSkin(int id) {
    if (!Game()) return;
    for (Skin& skin : ListOfSkin()) {
        if (skin.idSkin != id) continue;
        // Tested before the flag is set, so the sound plays only for a skin that was still locked.
        // The shop is saved either way, and only the first entry with this id is touched.
        if (!skin.isUnlock) Services().PlayUnlockSound();
        skin.isUnlock = true;
        Game()->SaveShopData();
        return;
    }
    Log::Info("No skin with id " + std::to_string(id) + " to unlock");
}

void GameFlow::RemoteRotate(bool status) {
    if (Game() && Game()->playerController)
        Services().SetCanRotate(*Game()->playerController, status);
}

void GameFlow::UpdateBossHealth(float currentHealth, float maxHealth) {
    if (Game() && Game()->uIController)
        Services().UpdateBossHealth(*Game()->uIController, currentHealth, maxHealth);
}

// Play ends even when there is no controller to load a level. NextLevel comes before the saves,
// because the id it sets is the one to be written.
void GameFlow::PlayNextLevel() {
    SetInPlay(false);
    if (!Game()) return;
    Game()->NextLevel();
    // Kept at once: a player who closes the game on the start screen that follows comes back to the level
    // they moved on to, with the skill progress the win screen showed them.
    Game()->SaveUserData();
    Game()->SaveSkillData();
    ReleaseSoundsAndMusic();
}

void GameFlow::SkipToNextLevel() {
    PlayNextLevel();
}

// Loads the same id again and saves nothing, as no progress has changed.
void GameFlow::RetryCurrentLevel() {
    SetInPlay(false);
    if (!Game()) return;
    Game()->CurrentLevel();
    ReleaseSoundsAndMusic();
}

void GameFlow::TestLevel(int level) {
    SetInPlay(false);
    if (!Game()) return;
    // Play has already ended at this point, so a refused id still leaves the game out of play,
    // with the current level id unchanged.
    if (level < UserSO::MIN_LEVEL_ID || level > UserSO::MAX_LEVEL_ID) {
        Log::Info("No level " + std::to_string(level) + ": level ids run from 1 to " +
                  std::to_string(UserSO::MAX_LEVEL_ID));
        return;
    }
    Game()->_userSO->SetCurrentLevelId(level);
    Game()->CurrentLevel();
    ReleaseSoundsAndMusic();
}

void GameFlow::GoToNormalMode() {
    SetInPlay(false);
    if (!Game()) return;
    // The mode is switched before the level loads, so anything that asks GameMode during loading
    // gets Normal. GoToSurvivalMode keeps the same order.
    Game()->_gameMode = ::GameMode::Normal;
    Game()->CurrentLevel();
}

void GameFlow::GoToSurvivalMode() {
    SetInPlay(false);
    if (!Game()) return;
    Game()->_gameMode = ::GameMode::Survival;
    if (Game()->mapController) Services().LoadSurvivalMap(*Game()->mapController);
}

// Reloads the survival map without touching the mode, so it is meant for a game already in
// survival. Unlike GoToSurvivalMode it also releases the sounds and music.
void GameFlow::BackToStartSurival() {
    SetInPlay(false);
    if (!Game()) return;
    if (Game()->mapController) Services().LoadSurvivalMap(*Game()->mapController);
    ReleaseSoundsAndMusic();
}

// The saved files.

void GameController::SaveUserData() {
    // The save and load methods here use the data pointers without a test, so they may run only
    // after Awake has filled them.
    ProgressFiles::SaveUser(*_userSO);
}

// Fills the existing object in place, so pointers to the user data stay valid across a load.
void GameController::LoadUserData() {
    ProgressFiles::LoadUser(*_userSO);
}

void GameController::SaveShopData() {
    ProgressFiles::SaveShop(*_shopSO);
}

void GameController::LoadShopData() {
    ProgressFiles::LoadShop(*_shopSO);
}

void GameController::SaveSkillData() {
    ProgressFiles::SaveSkills(*_skillSO);
}

void GameController::LoadSkillData() {
    ProgressFiles::LoadSkills(*_skillSO);
}

void GameController::ClearData() {
    ProgressFiles::Clear(*_userSO, *_shopSO, *_skillSO);
}
