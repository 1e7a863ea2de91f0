/*
 * Plays survival runs frame by frame: open screens are dealt with first, and only a frame they
 * leave free goes to aiming at the closest hostile unit and pressing a remote button. Target,
 * skipped unit, aim and blocked counts live in the shared Autoplay object, while the run records
 * are kept here. The first played frame opens a run and OnEndSurvival closes it; a run opened
 * after that counts as a continued one. The bot finishes on the last result screen or when a run
 * exceeds its time limit.
 */
#include "app/SurvivalAutoplay.h"

#include "app/Autoplay.h"
#include "game/GameFlow.h"
#include "level/PlayerController.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "remote/ChangeButton.h"
#include "remote/MuteButton.h"
#include "remote/PowerButton.h"
#include "remote/RemoteController.h"
#include "remote/SkillButton.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/StartPanel.h"
#include "screens/StartSurvivalPanel.h"
#include "screens/UIController.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"
#include "world/MapController.h"
#include "world/SurvivalRoom.h"

#include <vector>

namespace {
constexpr float AFTER_PRESS = 0.65f;
// A person tires as a run goes on: each second of it adds this much to the pause after a press, so a
// run continued against the middle boss alone still comes to an end.
constexpr float FATIGUE_PER_SECOND = 0.004f;
// A skill is kept for a unit that has come this close.
constexpr float SKILL_DISTANCE = 9.0f;
constexpr int BLOCKED_LIMIT = 4;
constexpr int CONTINUE_TRIES = 3;

bool Open(const UIPanel* panel) {
    return panel && panel->Object().ActiveInHierarchy();
}

bool Shown(Button* button) {
    return button && button->CanAct();
}
} // namespace

// One rule serves three places: picking a target, keeping it from frame to frame, and accepting
// the unit the remote's ray hits. A unit that falls asleep, is muted or comes under a skill is
// therefore dropped on the next frame of play.
bool SurvivalAutoplay::Hostile(const Enemy& enemy) {
    EnemyStateEnum s = enemy.CurrentState();
    auto* speaker = dynamic_cast<const SpeakerEnemy*>(&enemy);
    return (s == EnemyStateEnum::Enemy || s == EnemyStateEnum::Angry) && !enemy.IsSleep() &&
           !(speaker && speaker->IsMuted()) && enemy.Object().ActiveInHierarchy() &&
           enemy.Object().Layer() != 0 && !enemy.IsGetSkilled();
}

SurvivalRoom* SurvivalAutoplay::Arena() const {
    MapController* maps =
        GameFlow::Maps();
    GameObject* arena = maps ? maps->SurvivalMapGO() : nullptr;
    return arena ? arena->GetComponent<SurvivalRoom>() : nullptr;
}

void SurvivalAutoplay::Update() {
    // The limit applies to each run by itself, since _runStart is set anew when a run opens; time
    // spent on screens between runs does not count.
    if (_running && Time::Now() - _runStart > RUN_TIMEOUT) {
        _bot._errors.push_back("Autoplay: the survival run took too long");
        _bot.Finish();
        return;
    }
    // True means the frame is used up, by a tap or by waiting, so nothing is aimed or pressed in
    // the room behind a screen.
    if (PressScreens()) return;
    SurvivalRoom* arena = Arena();
    if (arena && arena->Running()) PlayRun(*arena);
}

bool SurvivalAutoplay::PressScreens() {
    UIController* ui = UIController::uIController;
    if (!ui) return false;
    const UIController::Widgets& w = ui->GetWidgets();
    if (w.loadScreen && w.loadScreen->Object().ActiveInHierarchy()) return true;
    if (w.transitionRectTrans && w.transitionRectTrans->Object().ActiveInHierarchy()) return true;
    if (Open(w.resultSurvivalPanel)) {
        const ResultSurvivalPanel::Widgets& result = w.resultSurvivalPanel->GetWidgets();
        // Both texts are copied on every frame the panel is open, so labels that are still
        // changing are overwritten and the last reading is the one reported.
        _resultScore = result.scoreText->GetText();
        _resultBest = result.highestScoreText->GetText();
        if (Shown(result.continueButton) && _continueTries < CONTINUE_TRIES) {
            // This branch runs on every frame while the button comes to rest. Counting only
            // settled frames keeps the waiting from using up the three tries.
            if (_bot.Settled(result.continueButton)) ++_continueTries;
            return _bot.TapButton(result.continueButton);
        }
        // The run ends on the last result, read once its labels have come to rest.
        if (_bot.Settled(result.backButton)) _bot.Finish();
        return true;
    }
    if (Open(w.gamePlaySurvivalPanel)) {
        const GamePlaySurvivalPanel::Widgets& play = w.gamePlaySurvivalPanel->GetWidgets();
        if (w.gamePlaySurvivalPanel->WarningShown()) {
            if (_bot.Settled(play.warningCloseButton)) _warningClosed = true;
            return _bot.TapButton(play.warningCloseButton);
        }
        // This panel stays open during play, so without a warning the frame is handed on to
        // PlayRun.
        return false;
    }
    if (Open(w.startSurvivalPanel)) {
        Button* start = w.startSurvivalPanel->GetWidgets().startButton;
        return Shown(start) ? _bot.TapButton(start) : true;
    }
    if (Open(w.startPanel)) {
        Button* survival = w.startPanel->GetWidgets().survivalButton;
        return Shown(survival) ? _bot.TapButton(survival) : true;
    }
    return false;
}

void SurvivalAutoplay::OnEndSurvival() {
    _bot.ReleaseDrag();
    // Both are raw pointers to units of the ended run; clearing them keeps the next run from using
    // them.
    _bot._target = nullptr;
    _bot._skipped = nullptr;
    if (SurvivalRoom* arena = Arena()) {
        _finalScore = arena->Score();
        _landmarks = arena->LandmarksReached();
    }
    // This entry is also what makes PlayRun mark the next run as continued.
    _runs.push_back({_finalScore, Time::Now() - _runStart});
    Log::Info("Autoplay: survival run ended at " + std::to_string(_finalScore));
    _running = false;
}

void SurvivalAutoplay::PlayRun(SurvivalRoom& arena) {
    if (!_running) {
        _running = true;
        _runStart = Time::Now();
        if (!_runs.empty()) _continueUsed = true;
    }
    PlayerController* player = _bot._player;
    if (!player || player->State() != PlayerState::Playing) {
        _bot.ReleaseDrag();
        return;
    }
    // A reference, so each assignment below changes the bot's own target.
    Enemy*& target = _bot._target;
    if (target && !Hostile(*target)) target = nullptr;
    // With a limit of 4, the fifth blocked frame gives the target up. It is stored as skipped
    // before being cleared, so that PickTarget can pass over it.
    if (_bot._blockedFrames > BLOCKED_LIMIT) {
        _bot._skipped = target;
        target = nullptr;
        _bot._blockedFrames = 0;
    }
    if (!target) {
        target = PickTarget(arena);
        _bot._aimFrames = 0;
    }
    if (!target) {
        _bot.ReleaseDrag();
        return;
    }
    // While the aim is still off, the drag is kept so that the view goes on turning.
    if (!_bot.AimAt(*target)) return;
    _bot.ReleaseDrag();
    // Only a real press starts the pause; a failed one is tried again on the next frame. At 100
    // seconds into a run the pause is 0.65 + 0.4 = 1.05 seconds.
    if (PressRemote())
        _bot.Wait(AFTER_PRESS + FATIGUE_PER_SECOND * static_cast<float>(Time::Now() - _runStart));
}

Enemy* SurvivalAutoplay::PickTarget(SurvivalRoom& arena) const {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Vec3 eye = camera->Object().Position();
    // The hostile units are counted first because the skipped one is left out only while there are
    // at least two. If it is the last one left it is picked again, so the bot does not stand idle.
    int hostile = 0;
    for (Enemy* enemy : arena.ListOfEnemy())
        hostile += Hostile(*enemy);
    Enemy* best = nullptr;
    float bestDistance = 0.0f;
    for (Enemy* enemy : arena.ListOfEnemy()) {
        if (!Hostile(*enemy) || (enemy == _bot._skipped && hostile > 1)) continue;
        // The closest one reaches the player first.
        float d = glm::length(enemy->Object().Position() - eye);
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

bool SurvivalAutoplay::PressRemote() {
    RemoteController* remote = _bot.Remote();
    Camera* camera = Camera::Main();
    if (!remote || !camera || !remote->CanPress()) return false;
    Enemy* aimed = remote->TargetEnemy();
    if (!aimed || !Hostile(*aimed)) {
        // Centred but the ray from the tip passes by: a small nod of the view finds it.
        ++_bot._aimFrames;
        // Only a unit that is in the way and not hostile counts as a block; a ray that hits no
        // unit raises _aimFrames alone.
        if (aimed) ++_bot._blockedFrames;
        return false;
    }
    _bot._blockedFrames = 0;
    // The button is chosen for the unit the ray hits, which may be another hostile one than the
    // target.
    RemoteButton* button = ButtonFor(*aimed);
    if (!button) return false;
    const Vec3 at = camera->WorldToScreenPoint(button->Object().Position());
    // A depth of zero or less means the button is not in front of the camera, so its screen point
    // is no place to tap.
    if (at.z <= 0.0f) return false;
    InputInjector::Tap(at.x, at.y);
    return true;
}

// Picks in order of priority: an active skill for a unit nearer than 9, the mute button for a
// speaker, the power button while it has presses left, and otherwise the change button. The remote
// and the player must exist, which PressRemote and PlayRun have checked by then. Null means the
// remote has no fitting button, and PressRemote then makes no tap.
RemoteButton* SurvivalAutoplay::ButtonFor(const Enemy& enemy) {
    RemoteController* remote = _bot.Remote();
    const Vec3 player = _bot._player->Object().Position();
    if (glm::length(enemy.Object().Position() - player) < SKILL_DISTANCE)
        for (SkillButton* skill : remote->ListOfSkillButton())
            if (skill->IsActive()) {
                ++_skillsUsed;
                return skill;
            }
    // The member vector keeps its capacity between presses, and clearing it removes the buttons of
    // the previous search.
    std::vector<RemoteButton*>& buttons = _remoteButtons;
    buttons.clear();
    remote->Object().GetComponentsInChildren<RemoteButton>(buttons);
    // The argument is a null pointer that only carries the button type to look for; its value is
    // never used.
    auto find = [&buttons](auto* typed) -> RemoteButton* {
        for (RemoteButton* b : buttons)
            if (dynamic_cast<decltype(typed)>(b)) return b;
        return nullptr;
    };
    const bool speaker = dynamic_cast<const SpeakerEnemy*>(&enemy) != nullptr;
    if (speaker) return find(static_cast<MuteButton*>(nullptr));
    PowerButton* power = remote->GetPowerButton();
    if (power && power->IsActive() && power->NumPressLeft() > 0) return power;
    return find(static_cast<ChangeButton*>(nullptr));
}

void SurvivalAutoplay::AddToReport(nlohmann::ordered_json& report) const {
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const Run& run : _runs)
        runs.push_back({{"score", run.score}, {"seconds", run.seconds}});
    nlohmann::ordered_json survival;
    survival["finalScore"] = _finalScore;
    // Read when the report is written, unlike the final score, which was stored when the last run
    // ended.
    survival["bestScore"] = GameFlow::CurrentHighestScore();
    survival["landmarks"] = _landmarks;
    survival["continueUsed"] = _continueUsed;
    survival["warningClosed"] = _warningClosed;
    survival["skillsUsed"] = _skillsUsed;
    survival["runs"] = runs;
    survival["resultScoreText"] = _resultScore;
    survival["resultBestText"] = _resultBest;
    report["survival"] = survival;
}
