#pragma once
// The hub of the game flow: one in the scene, holding the staged start, the game mode, the three progress
// assets and the scene wiring behind the static operations of GameFlow (game/GameFlow.h), through which
// every other part reaches it. Only the code that builds, wires or runs the controller includes this
// header; the rest includes GameFlow.h.
#include "game/GameFlow.h"
#include "game/GameMode.h"
#include "game/ProgressFiles.h"
#include "game/ShopSO.h"
#include "game/SkillSO.h"
#include "game/UserSO.h"
#include "platform/Component.h"

class MapController;
class UIController;
class PlayerController;
struct UserData;
struct SkinData;
struct ShopData;
struct SkillData;
struct RemoteSkillData;

class GameController : public Component, public GameFlow {
public:
    // The single instance; set when the component is created.
    static GameController* gameController;

    // The saved files' names (game/ProgressFiles.h reads and writes them).
    static constexpr const char* FILE_USER_DATA = ProgressFiles::USER_FILE;
    static constexpr const char* FILE_SHOP_DATA = ProgressFiles::SHOP_FILE;
    static constexpr const char* FILE_SKILL_DATA = ProgressFiles::SKILL_FILE;
    static constexpr const char* FIRST_TIME_PLAY_SURVIVAL_MODE = "Survival_Mode_First_Time";

    // Scene wiring: the level loader, the screens and the player.
    MapController* mapController = nullptr;
    UIController* uIController = nullptr;
    PlayerController* playerController = nullptr;

    // Scene wiring: the progress assets (owned by the scene, they outlive the controller) and the
    // authored mode.
    void SetDataAssets(UserSO* userSO, SkillSO* skillSO, ShopSO* shopSO);
    void SetAuthoredGameMode(::GameMode mode) { _gameMode = mode; }
    // The --level flag: the start plays this level instead of the saved one (the next user save keeps it).
    void SetLaunchLevel(int id) { _launchLevel = id; }
    // The --survival flag: the start opens the survival start screen in a fresh arena.
    void SetLaunchSurvival(bool survival) { _launchSurvival = survival; }

    // The events, their raise operations, the progress and the navigation: GameFlow and GameEvents.

    // Resets the three assets, the preference store and the saved files. For maintenance tools; no
    // screen of the game reaches it.
    void ClearData();

    // The saved records (game/SavedRecords.h), by the names they have always had here.
    using UserData = ::UserData;
    using SkinData = ::SkinData;
    using ShopData = ::ShopData;
    using SkillData = ::SkillData;
    using RemoteSkillData = ::RemoteSkillData;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class GameFlow;

    Routine StartSequence();
    void InitGame();
    void CurrentLevel();
    void NextLevel();

    void SaveUserData();
    void LoadUserData();
    void SaveShopData();
    void LoadShopData();
    void SaveSkillData();
    void LoadSkillData();

    UserSO* _userSO = nullptr;
    SkillSO* _skillSO = nullptr;
    ShopSO* _shopSO = nullptr;
    ::GameMode _gameMode = ::GameMode::Normal;
    int _launchLevel = 0;
    bool _launchSurvival = false;
};
