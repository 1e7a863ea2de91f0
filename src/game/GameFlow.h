#pragma once
// The game flow as the rest of the game reaches it, all static: the progress, the raise operations of
// the nine events (their subscribe operations are GameEvents'), level navigation, and the skill, skin and
// score operations. GameController is a GameFlow and holds the state behind them, so
// GameController::WinGameEvent and GameFlow::WinGameEvent are the same function. A part that only uses
// these includes this header, which brings in neither the component nor the saved records: a change to
// GameController.h rebuilds only the few files that wire or run the controller itself.
#include "game/GameEvents.h"
#include "game/GameMode.h"
#include "game/Skill.h"
#include "game/Skin.h"

#include <cstdint>
#include <vector>

class MapController;
class PlayerController;

class GameFlow : public GameEvents {
public:
    // Whether a controller is in the scene.
    static bool InScene();
    // The controller's map loader and player (null while there is no controller or it is not wired).
    static MapController* Maps();
    static PlayerController* Player();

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

protected:
    GameFlow() = default;
};
