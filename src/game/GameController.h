#pragma once
// The hub of the game flow: the staged start, the nine game events through which the subsystems talk,
// the game mode, level navigation, and the skill, skin and score operations. One in the scene; every
// other part reaches it through its static operations.
#include "game/EventCallback.h"
#include "game/GameEvent.h"
#include "game/GameMode.h"
#include "game/ShopSO.h"
#include "game/SkillSO.h"
#include "game/UserSO.h"
#include "platform/Component.h"
#include "platform/JsonFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MapController;
class UIController;
class PlayerController;

class GameController : public Component {
public:
    using Action = EventCallback<>;
    using IntAction = EventCallback<int>;

    // The single instance; set when the component is created.
    static GameController* gameController;

    static constexpr const char* FILE_USER_DATA = "USER_DATA";
    static constexpr const char* FILE_SHOP_DATA = "SHOP_DATA";
    static constexpr const char* FILE_SKILL_DATA = "SKILL_DATA";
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

    // Subscribers add and remove themselves on this one directly.
    static GameEvent<> OnStartGameEvent;

    static void SubscribeOnWinGameEvent(const Action& callback);
    static void UnsubscribeOnWinGameEvent(const Action& callback);
    static void SubscribeOnLoseGameEvent(const Action& callback);
    static void UnsubscribeOnLoseGameEvent(const Action& callback);
    static void SubscribeOnStartSurvivalEvent(const Action& callback);
    static void UnsubscribeOnStartSurvivalEvent(const Action& callback);
    static void SubscribeOnEndSurvivalEvent(const Action& callback);
    static void UnsubscribeOnEndSurvivalEvent(const Action& callback);
    // The argument is the id of the skill.
    static void SubscribeOnUnlockNewSkillEvent(const IntAction& callback);
    static void UnsubscribeOnUnlockNewSkillEvent(const IntAction& callback);
    // The argument is the id of the skin.
    static void SubscribeOnChangeSkinEvent(const IntAction& callback);
    static void UnsubscribeOnChangeSkinEvent(const IntAction& callback);
    // The argument is the amount added to the survival score.
    static void SubscribeOnUpdateScoreEvent(const IntAction& callback);
    static void UnsubscribeOnUpdateScoreEvent(const IntAction& callback);
    static void SubscribeOnUnlockRandomSkillSurvival(const Action& callback);
    static void UnsubscribeOnUnlockRandomSkillSurvival(const Action& callback);

    static int CurrentLevelId();
    static int CurrentSkinId();
    static int CurrentSkillProgressId();
    static int CurrentHighestScore();
    // Changes the asset only; the next user save stores it.
    static void SetCurrentHighestScore(int score);
    // The live list, not a copy.
    static std::vector<Skill>& ListOfSkill();
    static int SkillNotUnlockCount();
    // The live list, not a copy.
    static std::vector<Skin>& ListOfSkin();
    static ::GameMode GameMode();
    // True once the player has seen and closed the survival warning.
    static bool SurvivalFirstTime();
    static void SetSurvivalFirstTime(bool value);

    // Whether a level or a survival run is being played: from its start event to its win, loss or end.
    static bool InPlay();
    // How many times play began or ended: frame figures count a frame in which it did as a level change.
    static uint64_t PlayChanges();

    // Raise operations: the event's subscribers first, then the controller's own follow-up.
    static void StartGameEvent();
    static void WinGameEvent();
    static void LoseGameEvent();
    static void StartSurvivalEvent();
    static void EndSurvivalEvent();
    static void UnlockNewSkill(int id);
    // Subscribers see the old CurrentSkinId; the new one is stored after them.
    static void ChangeSkin(int id);
    // The remote's start: ChangeSkin of the saved skin. A saved id the skin list lacks (a skin of a
    // longer list) stays saved, for the version whose list has it again, and subscribers are told the
    // first skin, which the remote wears meanwhile.
    static void PutOnSavedSkin();
    static void UpdateScore(int amount);
    static void UnlockRandomSkillSurvival();

    // 0 when no skill is in progress; saves nothing.
    static void UpdateSkillProcess(int id);
    // Unlocks the first skin with this id and saves the shop file.
    static void UnlockSkin(int id);
    // Switches the player's look-around.
    static void RemoteRotate(bool status);
    static void UpdateBossHealth(float currentHealth, float maxHealth);
    static void PlayNextLevel();
    static void SkipToNextLevel();
    static void RetryCurrentLevel();
    // Jumps to a level id without saving it.
    static void TestLevel(int level);
    static void GoToNormalMode();
    static void GoToSurvivalMode();
    // A fresh arena; the mode stays.
    static void BackToStartSurival();

    // Resets the three assets, the preference store and the saved files. For maintenance tools; no
    // screen of the game reaches it.
    void ClearData();

    // The saved records: their fields, in order, are the keys of their files.
    struct UserData {
        int currentLevel = 0;
        int currentSkin = 0;
        int currentSkillProcess = 0;
        int currentHighestScore = 0;
        UserData() = default;
        UserData(int level, int skin, int skill, int highScore);
        Json ToJson() const;
        static std::optional<UserData> FromJson(const Json& json);
    };
    struct SkinData {
        int id = 0;
        bool unlock = false;
        SkinData() = default;
        SkinData(int id, bool unlock);
    };
    struct ShopData {
        std::vector<SkinData> listOfSkinData;
        Json ToJson() const;
        static std::optional<ShopData> FromJson(const Json& json);
    };
    struct SkillData {
        int id = 0;
        float percent = 0.0f;
        bool unlock = false;
        SkillData() = default;
        SkillData(int id, float percent, bool unlock);
    };
    struct RemoteSkillData {
        std::vector<SkillData> listOfSkillData;
        Json ToJson() const;
        static std::optional<RemoteSkillData> FromJson(const Json& json);
    };

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartSequence();
    void InitGame();
    void CurrentLevel();
    void NextLevel();
    static void ReleaseSoundsAndMusic();
    static void ShowInterstitial();

    void SaveUserData();
    void LoadUserData();
    void SaveShopData();
    void LoadShopData();
    void SaveSkillData();
    void LoadSkillData();

    static void ClearEvents();

    UserSO* _userSO = nullptr;
    SkillSO* _skillSO = nullptr;
    ShopSO* _shopSO = nullptr;
    ::GameMode _gameMode = ::GameMode::Normal;
    int _launchLevel = 0;
    bool _launchSurvival = false;

    static GameEvent<> OnWinGameEvent;
    static GameEvent<> OnLoseGameEvent;
    static GameEvent<> OnStartSurvivalEvent;
    static GameEvent<> OnEndSurvivalEvent;
    static GameEvent<int> OnUnlockNewSkillEvent;
    static GameEvent<int> OnChangeSkinEvent;
    static GameEvent<int> OnUpdateScoreEvent;
    static GameEvent<> OnUnlockRandomSkillSurvival;
};
