#include "app/Autoplay.h"

#include "app/FrameStats.h"
#include "app/ScreenTour.h"
#include "app/SurvivalAutoplay.h"
#include "game/GameController.h"
#include "game/MapController.h"
#include "level/LevelController.h"
#include "level/PlayerController.h"
#include "level/PlayerState.h"
#include "level/UnitRegistry.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "remote/ChangeButton.h"
#include "remote/DecreaseButton.h"
#include "remote/LightningButton.h"
#include "remote/MuteButton.h"
#include "remote/PowerButton.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteController.h"
#include "remote/SkillButton.h"
#include "screens/GamePlayPanel.h"
#include "screens/LosePanel.h"
#include "screens/PauseCover.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "screens/WinPanel.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"
#include "units/SummonerEnemy.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
constexpr const char* AD_CLOSE_BUTTON = "AdCloseButton";
constexpr float AFTER_TAP = 0.35f;
// How far one frame's drag may move the pointer, in pixels: a brisk but human swipe.
constexpr float MAX_DRAG_STEP = 45.0f;
constexpr float AIM_YAW_TOLERANCE = 2.5f;
constexpr float AIM_YAW_TOLERANCE_MISSED = 0.4f;
constexpr float AIM_PITCH_TOLERANCE = 4.0f;
constexpr int UNLOCK_TRIES = 3;
// Presses held back because another unit takes the ray, before the bot aims elsewhere.
constexpr int BLOCKED_LIMIT = 4;
// A person looks at a screen for a moment before pressing on it.
constexpr float READ_TIME = 0.8f;
constexpr float LOOK_TIME = 1.5f;
// In a boss level, how near a unit comes before the bot spends a power press on it.
constexpr float BOSS_CLOSE = 4.0f;

bool LooksHostile(const Enemy& enemy) {
    EnemyStateEnum s = enemy.CurrentState();
    auto* speaker = dynamic_cast<const SpeakerEnemy*>(&enemy);
    // A speaker sings in any mood: the hint says to mute it.
    if (speaker) return !speaker->IsMuted() && !enemy.IsGetSkilled() && enemy.Object().ActiveInHierarchy();
    // A unit a skill is taking away is as good as gone.
    return (s == EnemyStateEnum::Enemy || s == EnemyStateEnum::Angry) && !enemy.IsSleep() &&
           !enemy.IsGetSkilled() && !(speaker && speaker->IsMuted()) && enemy.Object().ActiveInHierarchy();
}

bool Shown(Button* button) {
    return button && button->CanAct();
}

bool PanelOpen(const UIPanel* panel) {
    return panel && panel->Object().ActiveInHierarchy();
}

// Text on the ad card that tells the player to wait for the reward.
bool RewardCountingDown(const Button& close) {
    GameObject* card = close.Object().Parent();
    GameObject* countdown = card ? card->FindChild("Countdown") : nullptr;
    Text* text = countdown ? countdown->GetComponent<Text>() : nullptr;
    return text && countdown->ActiveInHierarchy() && text->GetText().rfind("Reward in", 0) == 0;
}
} // namespace

void Autoplay::Setup(PlayerController* player, int levels, std::string reportPath) {
    _player = player;
    _levels = levels > 0 ? levels : 1;
    _reportPath = std::move(reportPath);
}

void Autoplay::VisitScreens() {
    _tour = std::make_shared<ScreenTour>();
}

Autoplay::Autoplay() = default;
Autoplay::~Autoplay() = default;

void Autoplay::PlaySurvival() {
    if (_survival) return;
    _survival = std::make_unique<SurvivalAutoplay>(*this);
    GameController::SubscribeOnEndSurvivalEvent({this, &Autoplay::OnEndSurvival});
}

void Autoplay::OnEndSurvival() {
    if (_survival) _survival->OnEndSurvival();
}

void Autoplay::Awake() {
    GameController::SubscribeOnWinGameEvent({this, &Autoplay::OnWin});
    GameController::SubscribeOnLoseGameEvent({this, &Autoplay::OnLose});
    GameController::SubscribeOnUnlockNewSkillEvent({this, &Autoplay::OnUnlock});
    GameController::OnStartGameEvent.Subscribe({this, &Autoplay::OnStart});
    _logSink = Log::AddSink([this](const std::string& line) {
        if (line.find("rror") != std::string::npos || line.find("rash") != std::string::npos)
            _errors.push_back(line);
    });
}

void Autoplay::OnDestroy() {
    GameController::UnsubscribeOnWinGameEvent({this, &Autoplay::OnWin});
    GameController::UnsubscribeOnLoseGameEvent({this, &Autoplay::OnLose});
    GameController::UnsubscribeOnUnlockNewSkillEvent({this, &Autoplay::OnUnlock});
    GameController::OnStartGameEvent.Unsubscribe({this, &Autoplay::OnStart});
    GameController::UnsubscribeOnEndSurvivalEvent({this, &Autoplay::OnEndSurvival});
    Log::RemoveSink(_logSink);
}

void Autoplay::OnStart() {
    _inLevel = true;
    _levelFrames = 0;
    _levelStart = Time::Now();
    _presses = 0;
    _skillUsed = false;
    _target = nullptr;
    // A person takes in the room and the hint before the first move.
    Wait(LOOK_TIME);
}

void Autoplay::OnWin() {
    FinishLevel(true);
}
void Autoplay::OnLose() {
    FinishLevel(false);
}
void Autoplay::OnUnlock(int id) {
    _skillsUnlocked.push_back(id);
}

void Autoplay::FinishLevel(bool won) {
    if (!_inLevel) return;
    _inLevel = false;
    ReleaseDrag();
    (won ? _won : _lost)++;
    LevelRun run;
    run.level = GameController::CurrentLevelId();
    run.won = won;
    run.frames = _levelFrames;
    run.seconds = Time::Now() - _levelStart;
    run.presses = _presses;
    run.skillUsed = _skillUsed;
    _runs.push_back(run);
    Log::Info(std::string("Autoplay: level ") + std::to_string(GameController::CurrentLevelId()) +
              (won ? " won" : " lost"));
    _unlockTries = 0;
    if (_won + _lost >= _levels) _pendingDone = true;
}

void Autoplay::Update() {
    if (_done) return;
    if (_survival) {
        _cooldown -= Time::UnscaledDeltaTime();
        if (_cooldown <= 0.0f && !CloseAnAd()) _survival->Update();
        return;
    }
    if (_inLevel) ++_levelFrames;
    if (_inLevel && Time::Now() - _levelStart > LEVEL_TIMEOUT) {
        ReportStall();
        return;
    }
    if (Time::Now() > LEVEL_TIMEOUT * (_levels + 1)) {
        // Stuck outside a level (a screen that never offers its button): end the run with a reason.
        _errors.push_back("Autoplay: the run took too long");
        Finish();
        return;
    }
    _cooldown -= Time::UnscaledDeltaTime();
    if (_cooldown > 0.0f) return;
    if (CloseAnAd()) return;
    if (PressScreenButton()) return;
    if (_inLevel) PlayLevel();
}

void Autoplay::ReportStall() {
    // Neither win nor loss in all that time: the level hangs. Say where, and what still holds it.
    LevelRun run;
    run.level = GameController::CurrentLevelId();
    run.stalled = true;
    run.frames = _levelFrames;
    run.seconds = Time::Now() - _levelStart;
    run.presses = _presses;
    run.skillUsed = _skillUsed;
    if (LevelController* level = CurrentLevel()) {
        run.stallRoom = level->CurrentRoomIndex();
        for (Room& room : level->ListOfRoom())
            for (Enemy* enemy : room.listOfEnemyInRoom)
                if (enemy)
                    run.hostile.push_back(enemy->Object().name + " (room " + std::to_string(room.roomId) +
                                          ")");
    }
    _runs.push_back(run);
    ++_stalled;
    _inLevel = false;
    std::string line = "Autoplay: level " + std::to_string(run.level) + " stalled in room " +
                       std::to_string(run.stallRoom) + " with " + std::to_string(run.hostile.size()) +
                       " hostile units";
    Log::Info(line);
    _errors.push_back(line);
    // A hung level offers no button to go on with: the run ends here.
    Finish();
}

bool Autoplay::TapButton(Button* button) {
    if (!Settled(button)) return true;
    ReleaseDrag();
    Vec2 at = button->Object().GetComponent<RectTransform>()->ScreenCenter();
    InputInjector::Tap(at.x, at.y);
    _watched = nullptr;
    Wait(AFTER_TAP);
    return true;
}

bool Autoplay::Settled(Button* button) {
    // A person waits for a sliding button to stop before pressing it.
    RectTransform* rect = button->Object().GetComponent<RectTransform>();
    const Vec2 at = rect->ScreenCenter();
    const UiRect onScreen = rect->ScreenRect();
    const bool inView = onScreen.min.x >= 0.0f && onScreen.Max().x <= static_cast<float>(Screen::Width()) &&
                        onScreen.min.y >= 0.0f && onScreen.Max().y <= static_cast<float>(Screen::Height());
    if (button != _watched || glm::length(at - _watchedAt) > 0.5f || !inView) {
        _watched = button;
        _watchedAt = at;
        _watchedSince = Time::UnscaledNow();
        return false;
    }
    return Time::UnscaledNow() - _watchedSince >= READ_TIME;
}

bool Autoplay::CloseAnAd() {
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->Object().ActiveInHierarchy()) continue;
        _buttons.clear();
        canvas->Object().GetComponentsInChildren<Button>(_buttons);
        for (Button* button : _buttons) {
            if (button->Object().name != AD_CLOSE_BUTTON || !button->CanAct()) continue;
            if (RewardCountingDown(*button)) return true;
            return TapButton(button);
        }
    }
    // A run paused while the window was away waits for a tap on its cover.
    const PauseCover* pause =
        UIController::uIController ? UIController::uIController->GetWidgets().pauseCover : nullptr;
    if (pause && pause->Paused()) return TapButton(pause->GoOnButton());
    return false;
}

bool Autoplay::PressScreenButton() {
    UIController* ui = UIController::uIController;
    if (!ui) return false;
    const UIController::Widgets& w = ui->GetWidgets();
    if (Image* load = w.loadScreen; load && load->Object().ActiveInHierarchy()) return true;
    if (w.transitionRectTrans && w.transitionRectTrans->Object().ActiveInHierarchy()) return true;
    if (PanelOpen(w.winPanel)) {
        const WinPanel::Widgets& win = w.winPanel->GetWidgets();
        if (Shown(win.unlockButton) && _unlockTries < UNLOCK_TRIES) {
            bool pressing = Settled(win.unlockButton) && !_pendingDone;
            if (pressing) ++_unlockTries;
            return PressResultButton(win.unlockButton);
        }
        if (Shown(win.loseItButton)) return PressResultButton(win.loseItButton);
        if (Shown(win.nextButton)) return PressResultButton(win.nextButton);
        return true;
    }
    if (PanelOpen(w.losePanel)) {
        Button* retry = w.losePanel->GetWidgets().retryButton;
        return Shown(retry) ? PressResultButton(retry) : true;
    }
    if (PanelOpen(w.startPanel)) {
        if (_tour && _tour->Busy() && _tour->Advance([this](Button* b) {
                const bool ready = Settled(b);
                TapButton(b);
                return ready;
            }))
            return true;
        Button* start = w.startPanel->GetWidgets().startButton;
        return Shown(start) ? TapButton(start) : true;
    }
    return false;
}

bool Autoplay::PressResultButton(Button* button) {
    // After the last level the bot stops on its result screen, which is what the run ends on.
    if (_pendingDone) {
        if (Settled(button)) Finish();
        return true;
    }
    return TapButton(button);
}

void Autoplay::Finish() {
    _done = true;
    ReleaseDrag();
    WriteReport();
}

LevelController* Autoplay::CurrentLevel() const {
    MapController* maps =
        GameController::gameController ? GameController::gameController->mapController : nullptr;
    GameObject* level = maps ? maps->CurrentLevelGO() : nullptr;
    return level ? level->GetComponentInChildren<LevelController>() : nullptr;
}

void Autoplay::PlayLevel() {
    LevelController* level = CurrentLevel();
    if (!_player || !level || _player->State() != PlayerState::Playing) {
        ReleaseDrag();
        return;
    }
    if (_target && (!IsHostile(*_target, *level) || !_target->DoneTransition())) _target = nullptr;
    // A unit of a room further on waits behind its fence: a person deals with the room in front first.
    if (_target && _target->RoomId() != level->CurrentRoomIndex() &&
        HostileInRoom(*level, level->CurrentRoomIndex()))
        _target = nullptr;
    if (_blockedFrames > BLOCKED_LIMIT && HostileCount(*level) > 1) {
        // Something else stands in the ray's way: try another unit for a while.
        _skipped = _target;
        _target = nullptr;
        _blockedFrames = 0;
    }
    if (!_target) {
        _target = PickTarget(*level);
        _aimFrames = 0;
    }
    if (!_target) {
        ReleaseDrag();
        return;
    }
    if (!AimAt(*_target)) return;
    ReleaseDrag();
    if (PressRemoteFor(*_target, *level)) Wait(AFTER_TAP + 0.3f);
}

int Autoplay::HostileCount(LevelController& level) {
    // The units the bot would aim at: those of the room in play while it holds any.
    const bool roomInPlay = HostileInRoom(level, level.CurrentRoomIndex());
    int count = 0;
    for (Room& room : level.ListOfRoom())
        for (Enemy* enemy : room.listOfEnemyInRoom)
            if (enemy && LooksHostile(*enemy) && (!roomInPlay || room.roomId == level.CurrentRoomIndex()))
                ++count;
    return count;
}

bool Autoplay::HostileInRoom(LevelController& level, int roomId) {
    // Any unit still listed holds the bot's attention, even one a skill is taking away: a person waits
    // for it to go before looking further on.
    Room* room = level.FindRoom(roomId);
    if (!room) return false;
    for (Enemy* enemy : room->listOfEnemyInRoom)
        if (enemy && enemy->Object().ActiveInHierarchy()) return true;
    return false;
}

Enemy* Autoplay::PickTarget(LevelController& level) const {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Vec3 eye = camera->Object().Position();
    Enemy* best = nullptr;
    float bestDistance = 0.0f;
    const int bestCount = HostileCount(level);
    const bool roomInPlay = HostileInRoom(level, level.CurrentRoomIndex());
    for (Room& room : level.ListOfRoom())
        for (Enemy* enemy : room.listOfEnemyInRoom) {
            if (!enemy || !LooksHostile(*enemy) || (enemy == _skipped && bestCount > 1)) continue;
            if (roomInPlay && room.roomId != level.CurrentRoomIndex()) continue;
            // One that spins into a new mood takes no press now: a person turns to the next one.
            if (!enemy->DoneTransition() && bestCount > 1) continue;
            // The closest one is the one that reaches the player first.
            float d = glm::length(enemy->Object().Position() - eye);
            if (!best || d < bestDistance) {
                best = enemy;
                bestDistance = d;
            }
        }
    return best;
}

bool Autoplay::AimAt(const Enemy& enemy) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    // The bot lines up the ray from the tip, which turns with the view; while it misses, the bot nods
    // the view a little up and down around the unit's middle.
    const float nod = _aimFrames > 0 ? 0.35f * std::sin(static_cast<float>(_aimFrames) * 0.7f) : 0.0f;
    const Vec3 aimPoint = enemy.Object().Position() + Vec3(0, AIM_HEIGHT + nod, 0);
    const GameObject* ray = Remote() ? Remote()->RayNode() : nullptr;
    const Vec3 from = ray ? ray->Position() : camera->Object().Position();
    const Vec3 along = ray ? -ray->Forward() : camera->Object().Forward();
    const Vec3 local = camera->Object().InverseTransformPoint(camera->Object().Position() + (aimPoint - from));
    const Vec3 rayLocal = camera->Object().InverseTransformPoint(camera->Object().Position() + along);
    auto yawOf = [](const Vec3& v) { return std::atan2(v.x, v.z) * MathUtil::RAD2DEG; };
    auto pitchOf = [](const Vec3& v) { return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * MathUtil::RAD2DEG; };
    const float yawError = yawOf(local) - yawOf(rayLocal);
    const float pitchError = pitchOf(local) - pitchOf(rayLocal);
    // The nod only searches up and down: once the ray has missed, the bot lines the view up side to side
    // more closely as well, or a unit slightly off the middle stays missed for as long as the nod goes on.
    const float yawTolerance = _aimFrames > 0 ? AIM_YAW_TOLERANCE_MISSED : AIM_YAW_TOLERANCE;
    if (std::fabs(yawError) < yawTolerance && std::fabs(pitchError) < AIM_PITCH_TOLERANCE) return true;

    // Degrees the view turns per pixel of drag.
    const float degreesPerPixel =
        PlayerController::SENSITIVITY * PlayerController::TURN_FRAME_TIME * Input::AXIS_SCALE;
    Vec2 step(yawError / degreesPerPixel, pitchError / degreesPerPixel);
    step *= 0.6f;
    if (glm::length(step) > MAX_DRAG_STEP) step = glm::normalize(step) * MAX_DRAG_STEP;

    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (!_dragging || std::fabs(_dragAt.x - screen.x * 0.5f) > screen.x * 0.4f ||
        std::fabs(_dragAt.y - screen.y * 0.6f) > screen.y * 0.25f) {
        // Lift the finger and put it down again in the open middle of the view.
        ReleaseDrag();
        _dragAt = Vec2(screen.x * 0.5f, screen.y * 0.6f);
        InputInjector::PointerDown(_dragAt.x, _dragAt.y);
        _dragging = true;
        return false;
    }
    _dragAt += step;
    InputInjector::PointerMove(_dragAt.x, _dragAt.y);
    return false;
}

void Autoplay::ReleaseDrag() {
    if (!_dragging) return;
    InputInjector::PointerUp(_dragAt.x, _dragAt.y);
    _dragging = false;
}

RemoteController* Autoplay::Remote() const {
    return _player ? dynamic_cast<RemoteController*>(_player->Remote()) : nullptr;
}

template <class T> RemoteButton* Autoplay::FindButton() const {
    RemoteController* remote = Remote();
    if (!remote) return nullptr;
    std::vector<RemoteButton*>& buttons = _remoteButtons;
    buttons.clear();
    remote->Object().GetComponentsInChildren<RemoteButton>(buttons);
    for (RemoteButton* b : buttons)
        if (dynamic_cast<T*>(b)) return b;
    return nullptr;
}

RemoteButton* Autoplay::SkillFor(const Enemy& enemy, LevelController& level) const {
    RemoteController* remote = Remote();
    if (!remote || enemy.IsGetSkilled()) return nullptr;
    // A person saves a skill for the threat that grows: a summoner, or a crowd of three or more.
    const int hostile = HostileCount(level);
    PowerButton* power = remote->GetPowerButton();
    const bool powerLeft = power && power->IsActive() && power->NumPressLeft() > 0;
    if (!dynamic_cast<const SummonerEnemy*>(&enemy) && (hostile < 3 || powerLeft)) return nullptr;
    // The bolt takes a unit at once; the others play a moment first.
    SkillButton* any = nullptr;
    for (SkillButton* skill : remote->ListOfSkillButton()) {
        if (!skill || !skill->IsActive()) continue;
        if (dynamic_cast<LightningButton*>(skill)) return skill;
        if (!any) any = skill;
    }
    return any;
}

RemoteButton* Autoplay::ButtonFor(const Enemy& enemy, LevelController& level) const {
    RemoteController* remote = Remote();
    if (!remote) return nullptr;
    if (RemoteButton* skill = SkillFor(enemy, level)) return skill;
    std::vector<RemoteButton*>& buttons = _remoteButtons;
    buttons.clear();
    remote->Object().GetComponentsInChildren<RemoteButton>(buttons);
    auto find = [&buttons](auto* typed) -> RemoteButton* {
        for (RemoteButton* b : buttons)
            if (dynamic_cast<decltype(typed)>(b)) return b;
        return nullptr;
    };
    // What a player learns from the hints: mute a speaker, put the others to sleep while presses last,
    // then change their mood until it is a friendly one.
    if (auto* speaker = dynamic_cast<const SpeakerEnemy*>(&enemy); speaker && !speaker->IsMuted())
        return find(static_cast<MuteButton*>(nullptr));
    PowerButton* power = remote->GetPowerButton();
    // Against a boss only allies win: a person changes moods and keeps the power button for a unit close by.
    const bool saveForClose =
        level.GetEnemyController() && level.GetEnemyController()->HaveBoss() && _player &&
        glm::length(enemy.Object().Position() - _player->Object().Position()) > BOSS_CLOSE;
    if (!dynamic_cast<const SpeakerEnemy*>(&enemy) && power && power->IsActive() &&
        power->NumPressLeft() > 0 && !saveForClose)
        return power;
    return find(static_cast<ChangeButton*>(nullptr));
}

bool Autoplay::IsHostile(const Enemy& enemy, LevelController& level) {
    if (!LooksHostile(enemy)) return false;
    for (Room& room : level.ListOfRoom())
        for (Enemy* e : room.listOfEnemyInRoom)
            if (e == &enemy) return true;
    return false;
}

bool Autoplay::PressRemoteFor(Enemy& enemy, LevelController& level) {
    RemoteController* remote = Remote();
    Camera* camera = Camera::Main();
    if (!remote || !camera || !remote->CanPress()) return false;
    Enemy* aimed = remote->TargetEnemy();
    if (!aimed || !IsHostile(*aimed, level)) {
        // Centred but the ray from the tip passes by: a small nod of the view finds it.
        ++_aimFrames;
        if (aimed) ++_blockedFrames;
        // A calm unit stands in the way of the last hostile one: shrink it so the ray passes over it.
        if (aimed && _blockedFrames > BLOCKED_LIMIT && HostileCount(level) <= 1 &&
            aimed->Object().LocalScale().y > Enemy::MIN_SCALE_TRANSFORM + 0.05f)
            if (RemoteButton* shrink = FindButton<DecreaseButton>()) {
                const Vec3 at = camera->WorldToScreenPoint(shrink->Object().Position());
                if (at.z <= 0.0f) return false;
                InputInjector::Tap(at.x, at.y);
                _blockedFrames = 0;
                ++_presses;
                return true;
            }
        return false;
    }
    _blockedFrames = 0;
    RemoteButton* button = ButtonFor(*aimed, level);
    (void)enemy;
    if (!button) return false;
    const Vec3 at = camera->WorldToScreenPoint(button->Object().Position());
    if (at.z <= 0.0f) return false;
    InputInjector::Tap(at.x, at.y);
    ++_presses;
    if (dynamic_cast<SkillButton*>(button)) _skillUsed = true;
    return true;
}

bool Autoplay::WriteReport() const {
    if (_reportPath.empty()) return true;
    nlohmann::ordered_json report;
    report["won"] = _won;
    report["lost"] = _lost;
    report["stalled"] = _stalled;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRun& run : _runs) {
        nlohmann::ordered_json entry = {{"level", run.level},        {"won", run.won},
                                        {"stalled", run.stalled},    {"frames", run.frames},
                                        {"seconds", run.seconds},    {"presses", run.presses},
                                        {"skillUsed", run.skillUsed}};
        if (run.stalled) {
            entry["stallRoom"] = run.stallRoom;
            entry["hostile"] = run.hostile;
        }
        levels.push_back(entry);
    }
    report["levels"] = levels;
    report["skillsUnlocked"] = _skillsUnlocked;
    if (_tour) _tour->Report(report);
    if (_survival) _survival->AddToReport(report);
    report["errors"] = _errors;
    if (_frameStats) {
        report["frameCpuMs"] = {{"mean", _frameStats->MeanMs()},
                                {"p99", _frameStats->Percentile99Ms()},
                                {"worst", _frameStats->WorstMs()},
                                {"worstAfterFirst", _frameStats->WorstAfterFirstMs()}};
        const auto tally = [](const FrameHeapStats::Tally& t) {
            return nlohmann::ordered_json{
                {"frames", t.frames}, {"ours", t.OursPerFrame()}, {"bullet", t.BulletPerFrame()}};
        };
        report["heapAllocationsPerFrame"] = {{"play", tally(_frameStats->Heap().Play())},
                                             {"levelChange", tally(_frameStats->Heap().LevelChanges())}};
    }
    report["peakMemoryMiB"] = FrameStats::PeakMemoryMiB();
    bool ok = Files::WriteAtomic(_reportPath, report.dump(2) + "\n");
    if (!ok) Log::Info("Autoplay: could not write the report " + _reportPath);
    return ok;
}
