#include "game/GameController.h"

#include "game/GameServices.h"
#include "game/PrefsSettings.h"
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

bool g_inPlay = false;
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
    if (gameController != this) return;
    gameController = nullptr;
    // The subscribers live in this scene and go with it; a later scene starts with empty events.
    ClearEvents();
}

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

Routine GameController::StartSequence() {
    if (uIController) Services().ShowLoadingScreen(*uIController);
    LoadSkillData();
    LoadShopData();
    LoadUserData();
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

void GameController::ReleaseSoundsAndMusic() {
    Services().ReleaseSoundsAndMusic();
}

void GameController::ShowInterstitial() {
    Services().ShowInterstitial();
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

int GameController::CurrentLevelId() {
    return gameController ? gameController->_userSO->CurrentLevelId() : 0;
}

int GameController::CurrentSkinId() {
    return gameController ? gameController->_userSO->CurrentSkinId() : 0;
}

int GameController::CurrentSkillProgressId() {
    return gameController ? gameController->_userSO->CurrentSkillProgressId() : 0;
}

int GameController::CurrentHighestScore() {
    return gameController ? gameController->_userSO->CurrentHighestScore() : 0;
}

void GameController::SetCurrentHighestScore(int score) {
    if (gameController) gameController->_userSO->SetCurrentHighestScore(score);
}

std::vector<Skill>& GameController::ListOfSkill() {
    return (gameController ? gameController->_skillSO : &unwiredSkills)->ListOfSkill;
}

int GameController::SkillNotUnlockCount() {
    return (gameController ? gameController->_skillSO : &unwiredSkills)->SkillNotUnlockCount();
}

std::vector<Skin>& GameController::ListOfSkin() {
    return (gameController ? gameController->_shopSO : &unwiredShop)->ListOfSkin;
}

::GameMode GameController::GameMode() {
    return gameController ? gameController->_gameMode : ::GameMode::Normal;
}

bool GameController::SurvivalFirstTime() {
    return PrefsSettings::TryGetBool(FIRST_TIME_PLAY_SURVIVAL_MODE).value_or(false);
}

void GameController::SetSurvivalFirstTime(bool value) {
    PrefsSettings::SetBool(FIRST_TIME_PLAY_SURVIVAL_MODE, value);
}

// Raise operations.

bool GameController::InPlay() {
    return g_inPlay;
}

uint64_t GameController::PlayChanges() {
    return g_playChanges;
}

void GameController::StartGameEvent() {
    SetInPlay(true);
    Log::Info("===> Start Game");
    OnStartGameEvent.Raise();
    if (gameController) gameController->SaveUserData();
    Services().ReportLevelStart(CurrentLevelId());
}

void GameController::WinGameEvent() {
    SetInPlay(false);
    Log::Info("===> Win Game");
    OnWinGameEvent.Raise();
    if (gameController) gameController->SaveSkillData();
    ShowInterstitial();
    Services().ReportLevelWin(CurrentLevelId());
}

void GameController::LoseGameEvent() {
    SetInPlay(false);
    Log::Info("===> Lose Game");
    OnLoseGameEvent.Raise();
    Services().PlayLoseSound();
    Services().VibrateShort();
    ShowInterstitial();
}

void GameController::StartSurvivalEvent() {
    SetInPlay(true);
    OnStartSurvivalEvent.Raise();
}

void GameController::EndSurvivalEvent() {
    SetInPlay(false);
    OnEndSurvivalEvent.Raise();
    if (gameController) gameController->SaveUserData();
    Services().VibrateShort();
    ShowInterstitial();
}

void GameController::UnlockNewSkill(int id) {
    Services().PlayUnlockSound();
    OnUnlockNewSkillEvent.Raise(id);
    if (gameController) gameController->SaveSkillData();
}

void GameController::ChangeSkin(int id) {
    OnChangeSkinEvent.Raise(id);
    if (!gameController) return;
    gameController->_userSO->SetCurrentSkinId(id);
    gameController->SaveUserData();
}

void GameController::PutOnSavedSkin() {
    const int saved = CurrentSkinId();
    const auto& skins = ListOfSkin();
    bool listed = std::any_of(skins.begin(), skins.end(), [saved](const Skin& s) { return s.idSkin == saved; });
    if (listed || skins.empty()) {
        ChangeSkin(saved);
        return;
    }
    OnChangeSkinEvent.Raise(skins.front().idSkin);
    if (gameController) gameController->SaveUserData();
}

void GameController::UpdateScore(int amount) {
    OnUpdateScoreEvent.Raise(amount);
}

void GameController::UnlockRandomSkillSurvival() {
    OnUnlockRandomSkillSurvival.Raise();
}

// Other operations.

void GameController::UpdateSkillProcess(int id) {
    if (gameController) gameController->_userSO->SetCurrentSkillProgressId(id);
}

void GameController::UnlockSkin(int id) {
    if (!gameController) return;
    for (Skin& skin : ListOfSkin()) {
        if (skin.idSkin != id) continue;
        if (!skin.isUnlock) Services().PlayUnlockSound();
        skin.isUnlock = true;
        gameController->SaveShopData();
        return;
    }
    Log::Info("No skin with id " + std::to_string(id) + " to unlock");
}

void GameController::RemoteRotate(bool status) {
    if (gameController && gameController->playerController)
        Services().SetCanRotate(*gameController->playerController, status);
}

void GameController::UpdateBossHealth(float currentHealth, float maxHealth) {
    if (gameController && gameController->uIController)
        Services().UpdateBossHealth(*gameController->uIController, currentHealth, maxHealth);
}

void GameController::PlayNextLevel() {
    SetInPlay(false);
    if (!gameController) return;
    gameController->NextLevel();
    // Kept at once: a player who closes the game on the start screen that follows comes back to the level
    // they moved on to, with the skill progress the win screen showed them.
    gameController->SaveUserData();
    gameController->SaveSkillData();
    ReleaseSoundsAndMusic();
}

void GameController::SkipToNextLevel() {
    PlayNextLevel();
}

void GameController::RetryCurrentLevel() {
    SetInPlay(false);
    if (!gameController) return;
    gameController->CurrentLevel();
    ReleaseSoundsAndMusic();
}

void GameController::TestLevel(int level) {
    SetInPlay(false);
    if (!gameController) return;
    if (level < UserSO::MIN_LEVEL_ID || level > UserSO::MAX_LEVEL_ID) {
        Log::Info("No level " + std::to_string(level) + ": level ids run from 1 to " +
                  std::to_string(UserSO::MAX_LEVEL_ID));
        return;
    }
    gameController->_userSO->SetCurrentLevelId(level);
    gameController->CurrentLevel();
    ReleaseSoundsAndMusic();
}

void GameController::GoToNormalMode() {
    SetInPlay(false);
    if (!gameController) return;
    gameController->_gameMode = ::GameMode::Normal;
    gameController->CurrentLevel();
}

void GameController::GoToSurvivalMode() {
    SetInPlay(false);
    if (!gameController) return;
    gameController->_gameMode = ::GameMode::Survival;
    if (gameController->mapController) Services().LoadSurvivalMap(*gameController->mapController);
}

void GameController::BackToStartSurival() {
    SetInPlay(false);
    if (!gameController) return;
    if (gameController->mapController) Services().LoadSurvivalMap(*gameController->mapController);
    ReleaseSoundsAndMusic();
}
