#include "app/Autoplay.h"

#include "app/NoviceBot.h"
#include "app/ScreenTour.h"
#include "app/SurvivalAutoplay.h"
#include "game/GameFlow.h"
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
#include "remote/IncreaseButton.h"
#include "remote/LightningButton.h"
#include "remote/MuteButton.h"
#include "remote/PowerButton.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteController.h"
#include "remote/SkillButton.h"
#include "screens/GamePlayPanel.h"
#include "screens/LosePanel.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "screens/WinPanel.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"
#include "units/SummonerEnemy.h"
#include "world/MapController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
constexpr float AFTER_TAP = 0.35f;
// How far one frame's drag may move the pointer, in pixels: a brisk but human swipe.
constexpr float MAX_DRAG_STEP = 45.0f;
constexpr float AIM_YAW_TOLERANCE = 2.5f;
constexpr float AIM_YAW_TOLERANCE_MISSED = 0.4f;
constexpr float AIM_PITCH_TOLERANCE = 4.0f;
// Presses held back because another unit takes the ray, before the bot aims elsewhere.
constexpr int BLOCKED_LIMIT = 4;
constexpr float LOOK_TIME = 1.5f;
// In a boss level, how near a unit comes before the bot spends a power press on it.
constexpr float BOSS_CLOSE = 4.0f;
// Seconds before a hostile unit reaches the player at which it becomes the one to deal with now: a person
// turns to an angry flyer diving at them, whatever they were lining up.
constexpr float URGENT_SECONDS = 4.0f;
// In a boss level, how soon a unit reaches the player before the bot spends a power press on it.
constexpr float BOSS_SOON = 2.5f;

} // namespace

bool Autoplay::LooksHostile(const Enemy& enemy) {
    EnemyStateEnum s = enemy.CurrentState();
    auto* speaker = dynamic_cast<const SpeakerEnemy*>(&enemy);
    // A speaker sings in any mood: the hint says to mute it.
    if (speaker) return !speaker->IsMuted() && !enemy.IsGetSkilled() && enemy.Object().ActiveInHierarchy();
    // A unit a skill is taking away is as good as gone.
    return (s == EnemyStateEnum::Enemy || s == EnemyStateEnum::Angry) && !enemy.IsSleep() &&
           !enemy.IsGetSkilled() && !(speaker && speaker->IsMuted()) && enemy.Object().ActiveInHierarchy();
}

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
    GameFlow::SubscribeOnEndSurvivalEvent({this, &Autoplay::OnEndSurvival});
}

void Autoplay::OnEndSurvival() {
    if (_survival) _survival->OnEndSurvival();
}

void Autoplay::Awake() {
    GameFlow::SubscribeOnWinGameEvent({this, &Autoplay::OnWin});
    GameFlow::SubscribeOnLoseGameEvent({this, &Autoplay::OnLose});
    GameFlow::SubscribeOnUnlockNewSkillEvent({this, &Autoplay::OnUnlock});
    GameFlow::OnStartGameEvent.Subscribe({this, &Autoplay::OnStart});
    _logSink = Log::AddSink([this](const std::string& line) {
        if (line.find("rror") != std::string::npos || line.find("rash") != std::string::npos)
            _errors.push_back(line);
    });
}

void Autoplay::OnDestroy() {
    GameFlow::UnsubscribeOnWinGameEvent({this, &Autoplay::OnWin});
    GameFlow::UnsubscribeOnLoseGameEvent({this, &Autoplay::OnLose});
    GameFlow::UnsubscribeOnUnlockNewSkillEvent({this, &Autoplay::OnUnlock});
    GameFlow::OnStartGameEvent.Unsubscribe({this, &Autoplay::OnStart});
    GameFlow::UnsubscribeOnEndSurvivalEvent({this, &Autoplay::OnEndSurvival});
    Log::RemoveSink(_logSink);
}

void Autoplay::OnStart() {
    _inLevel = true;
    _levelFrames = 0;
    _levelStart = Time::Now();
    _presses = 0;
    _misses = 0;
    _roomSeen = 0;
    _firstContact.clear();
    _skillUsed = false;
    _target = nullptr;
    _skipped = nullptr;
    _roomPlayed = -1;
    if (_novice) _novice->OnStart();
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
    // Each room's pressure is taken as it is entered, whatever the bot is busy with; the novice's eyes
    // stay open while its hands wait.
    if (LevelController* level = _inLevel ? CurrentLevel() : nullptr) {
        WatchRooms(*level);
        if (_novice && _player && _player->State() == PlayerState::Playing) _novice->Look(*level);
    }
    _cooldown -= Time::UnscaledDeltaTime();
    if (_cooldown > 0.0f) return;
    if (CloseAnAd()) return;
    if (PressScreenButton()) return;
    if (_inLevel) PlayLevel();
}

void Autoplay::Finish() {
    _done = true;
    ReleaseDrag();
    WriteReport();
}

LevelController* Autoplay::CurrentLevel() const {
    MapController* maps =
        GameFlow::Maps();
    GameObject* level = maps ? maps->CurrentLevelGO() : nullptr;
    return level ? level->GetComponentInChildren<LevelController>() : nullptr;
}

void Autoplay::SetBot(Bot bot) {
    if (bot == Bot::Novice && !_novice) _novice = std::make_unique<NoviceBot>(*this);
    if (bot == Bot::Expert) _novice.reset();
}

void Autoplay::PlayLevel() {
    LevelController* level = CurrentLevel();
    if (!_player || !level || _player->State() != PlayerState::Playing) {
        ReleaseDrag();
        // On the way to the next room the novice starts its look afresh.
        if (_novice) _novice->OnStart();
        return;
    }
    if (_novice) {
        _novice->Play(*level);
        return;
    }
    // A new room is looked at afresh: what stood behind a fence or blocked the ray on the way in is judged
    // again from where the player now stands.
    if (level->CurrentRoomIndex() != _roomPlayed) {
        _roomPlayed = level->CurrentRoomIndex();
        _target = nullptr;
        _skipped = nullptr;
        _blockedFrames = 0;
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
    // A unit about to reach the player comes before the one being lined up.
    if (_target && SecondsToReach(*_target) > URGENT_SECONDS)
        if (Enemy* urgent = UrgentUnit(*level); urgent && urgent != _target) {
            _target = urgent;
            _aimFrames = 0;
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

float Autoplay::SecondsToReach(const Enemy& enemy) const {
    if (!_player) return 1e9f;
    Vec3 apart = enemy.Object().Position() - _player->Object().Position();
    apart.y = 0.0f;
    return glm::length(apart) / std::max(enemy.CurrentSpeed(), 0.1f);
}

Enemy* Autoplay::UrgentUnit(LevelController& level) const {
    Enemy* soonest = nullptr;
    float soonestSeconds = URGENT_SECONDS;
    const bool roomInPlay = HostileInRoom(level, level.CurrentRoomIndex());
    for (Room& room : level.ListOfRoom())
        for (Enemy* enemy : room.listOfEnemyInRoom) {
            if (!enemy || !LooksHostile(*enemy) || dynamic_cast<const SpeakerEnemy*>(enemy)) continue;
            if (roomInPlay && room.roomId != level.CurrentRoomIndex()) continue;
            const float seconds = SecondsToReach(*enemy);
            if (seconds < soonestSeconds) {
                soonest = enemy;
                soonestSeconds = seconds;
            }
        }
    return soonest;
}

Enemy* Autoplay::PickTarget(LevelController& level) const {
    if (Enemy* urgent = UrgentUnit(level)) return urgent;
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
    const bool bossLevel = level.GetEnemyController() && level.GetEnemyController()->HaveBoss();
    // A little one in a room is grown first (a boss fight is won by moods, not sizes).
    if (!bossLevel && !dynamic_cast<const SpeakerEnemy*>(&enemy) && LooksLittle(enemy))
        if (RemoteButton* grow = find(static_cast<IncreaseButton*>(nullptr))) return grow;
    PowerButton* power = remote->GetPowerButton();
    // Against a boss only allies win: a person changes moods and keeps the power button for a unit close by.
    const bool saveForClose = bossLevel && _player &&
                              glm::length(enemy.Object().Position() - _player->Object().Position()) > BOSS_CLOSE &&
                              SecondsToReach(enemy) > BOSS_SOON;
    if (!dynamic_cast<const SpeakerEnemy*>(&enemy) && power && power->IsActive() &&
        power->NumPressLeft() > 0 && !saveForClose)
        return power;
    return find(static_cast<ChangeButton*>(nullptr));
}

bool Autoplay::LooksLittle(const Enemy& unit) {
    return unit.Object().LocalScale().y < LITTLE_SCALE;
}

bool Autoplay::HarmsByTouch(const Enemy& unit) {
    const EnemyStateEnum s = unit.CurrentState();
    return s == EnemyStateEnum::Enemy || s == EnemyStateEnum::Angry;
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
        // Never a muted speaker: it stands only because its song is off, and the speed a shrink gives
        // sets it walking at the player.
        if (aimed && _blockedFrames > BLOCKED_LIMIT && HostileCount(level) <= 1 && !HarmsByTouch(*aimed) &&
            aimed->Object().LocalScale().y > Enemy::MIN_SCALE_TRANSFORM + 0.05f)
            if (RemoteButton* shrink = FindButton<DecreaseButton>()) {
                _blockedFrames = 0;
                return TapRemote(*shrink);
            }
        return false;
    }
    _blockedFrames = 0;
    RemoteButton* button = ButtonFor(*aimed, level);
    (void)enemy;
    return button && TapRemote(*button);
}

