#include "app/NoviceBot.h"

#include "app/Autoplay.h"
#include "game/GameFlow.h"
#include "level/FirstPersonView.h"
#include "level/LevelController.h"
#include "level/PlayerController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "remote/ButtonTutorial.h"
#include "remote/ChangeButton.h"
#include "remote/DecreaseButton.h"
#include "remote/IncreaseButton.h"
#include "remote/MuteButton.h"
#include "remote/PowerButton.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteController.h"
#include "screens/TutorialPanel.h"
#include "screens/UIController.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"
#include "units/FlyEnemy.h"
#include "units/SpeakerEnemy.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// How hard the player steers towards the aim point: degrees a second per degree off.
constexpr float STEER_GAIN = 4.0f;
// How long after a tap the press shows (the remote's press clip, the unit's spin).
constexpr double PRESS_SEEN = 0.1;
// Close enough to hold the finger still and wait for the marker.
constexpr float ON_TARGET = 1.0f;
// In a boss level, how near a unit looks before the player spends a power press on it.
constexpr float BOSS_CLOSE = 6.0f;
// A unit that seems to stand still is judged as coming at this speed (metres a second).
constexpr float SLOWEST_CLOSING = 0.5f;
// Duds in a row at one unit before the player stops pressing at it and looks for what blocks the ray.
constexpr int DUDS_BEFORE_LOOKING = 2;
// How long the marker must sit on one unit before the player trusts it, seconds.
constexpr double MARKER_HOLD = 0.2;
// Within this of the aim point the player expects the marker to take the unit.
constexpr float NEARLY_ON = 2.5f;
// Further than this a unit stands in a room further on, metres.
constexpr float FAR_AWAY = 18.0f;
// Held on the aim point this long with an empty marker: aim again.
constexpr double REAIM_TIME = 0.7;
// How long the player keeps in mind where an unattended threat stood.
constexpr double REMEMBER_TIME = 6.0;
// Turning while nothing to play is in sight, degrees a second.
constexpr float SCAN_RATE = 60.0f;
// The marker stuck on a calm unit in front of the one the player wants this long: shrink the calm one.
constexpr float BLOCKED_TIME = 1.0f;
// A walking unit's middle above its feet, per unit of its scale; a flyer's is where it is.
constexpr float MIDDLE_HEIGHT = 0.6f;

Vec3 MiddleOf(const Enemy& unit) {
    const float up = dynamic_cast<const FlyEnemy*>(&unit) ? 0.0f : MIDDLE_HEIGHT * unit.Object().LocalScale().y;
    return unit.Object().Position() + Vec3(0, up, 0);
}
// A player does not lift the finger off the screen's edge: lift and put it down again in the middle.
constexpr float DRAG_RANGE_X = 0.4f;
constexpr float DRAG_RANGE_Y = 0.25f;
constexpr float DRAG_HOME_Y = 0.6f;

template <class T> RemoteButton* FindButton(RemoteController& remote) {
    std::vector<RemoteButton*> buttons;
    remote.Object().GetComponentsInChildren<RemoteButton>(buttons);
    for (RemoteButton* b : buttons)
        if (dynamic_cast<T*>(b)) return b;
    return nullptr;
}
} // namespace

NoviceBot::NoviceBot(Autoplay& bot) : _bot(bot) {}

void NoviceBot::OnStart() {
    _newest = -1;
    for (Sight& sight : _memory)
        sight.time = -1.0;
    _target = nullptr;
    _nextPress = 0.0;
    _blockedSince = -1.0;
    _heldSince = -1.0;
    _rememberedAt = -1.0;
    _duds = 0;
    _dudAt = nullptr;
}

void NoviceBot::Play(LevelController& level) {
    const Sight* seen = Remembered();
    if (!seen) return;
    const SeenUnit* target = ChooseTarget(*seen);
    Remember(*seen, target);
    if (!target) {
        _blockedSince = -1.0;
        Scan(*seen);
        return;
    }
    // What was off then, less what the hand has turned since: a person knows the move already made.
    Vec2 turned = ViewAngles() - seen->view;
    turned.x = std::remainder(turned.x, 360.0f);
    const Vec2 off = target->angles + Drift(*seen, *target) * REACTION_TIME + _aimError - target->beam - turned;
    const SeenUnit* on = Find(*seen, seen->markerOn);
    if (on && on->hostile) {
        // The marker holds a threat: tap, and keep the hand still while the finger goes to the button. A
        // unit spinning into a new mood is watched until it settles.
        _bot.ReleaseDrag();
        _blockedSince = -1.0;
        const bool duds = _duds >= DUDS_BEFORE_LOOKING && _dudAt == on->unit;
        if (!on->settling && !duds && MarkerHeld(*seen, on->unit)) Press(*seen, *on, level);
        return;
    }
    if (on && !on->hostile && glm::length(off) < 3.0f * ON_TARGET) {
        // A calm unit stands between the marker and the one aimed at: after a moment, make it small.
        if (_blockedSince < 0.0) _blockedSince = seen->time;
        const bool duds = _duds >= DUDS_BEFORE_LOOKING && _dudAt == target->unit;
        if ((duds || seen->time - _blockedSince > BLOCKED_TIME) &&
            Knows<DecreaseButton>(GameFlow::CurrentLevelId()) && Press(*seen, *on, level))
            _blockedSince = -1.0;
    } else {
        _blockedSince = -1.0;
    }
    // On the aim point, or nearly, and the marker stays empty: the aim was off; try nearer the middle.
    if (glm::length(off) < NEARLY_ON) {
        if (_heldSince < 0.0) _heldSince = seen->time;
        if (seen->time - _heldSince > REAIM_TIME) {
            _aimError *= 0.5f;
            _heldSince = -1.0;
        }
    } else {
        _heldSince = -1.0;
    }
    if (glm::length(off) < ON_TARGET) {
        _bot.ReleaseDrag();
        return;
    }
    TurnBy(off, MAX_TURN_RATE);
}

void NoviceBot::Look(LevelController& level) {
    Camera* camera = Camera::Main();
    RemoteController* remote = _bot.Remote();
    if (!camera || !remote) return;
    _newest = (_newest + 1) % MEMORY_FRAMES;
    Sight& sight = _memory[_newest];
    sight.time = Time::Now();
    sight.view = ViewAngles();
    sight.marker = AnglesOf(MarkerPoint(*remote));
    sight.markerOn = remote->TargetEnemy();
    sight.count = 0;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    auto* registry = dynamic_cast<EnemyController*>(level.GetEnemyController());
    if (!registry) return;
    for (Enemy* unit : registry->ListOfEnemy()) {
        if (!unit || !unit->Object().ActiveInHierarchy() || sight.count >= MAX_SEEN_UNITS) continue;
        const Vec3 middle = MiddleOf(*unit);
        const Vec3 at = camera->WorldToScreenPoint(middle);
        if (at.z <= 0.0f || at.x < 0.0f || at.x > width || at.y < 0.0f || at.y > height) continue;
        SeenUnit& seen = sight.units[sight.count++];
        seen.unit = unit;
        seen.angles = AnglesOf(middle);
        seen.depth = at.z;
        seen.beam = AnglesOf(BeamAtDepth(*remote, *camera, at.z));
        // One far down the path waits in a room further on: not yet the player's business.
        seen.hostile = Autoplay::LooksHostile(*unit) && at.z < FAR_AWAY;
        seen.settling = !unit->DoneTransition();
        seen.speaker = dynamic_cast<SpeakerEnemy*>(unit) != nullptr;
        seen.little = Autoplay::LooksLittle(*unit);
    }
}

const NoviceBot::Sight* NoviceBot::Remembered() const {
    // The newest sight at least the reaction time old; early in a level, the oldest there is.
    if (_newest < 0) return nullptr;
    const double wanted = Time::Now() - REACTION_TIME;
    const Sight* oldest = nullptr;
    for (int back = 0; back < MEMORY_FRAMES; ++back) {
        const Sight& sight = _memory[(_newest - back + MEMORY_FRAMES) % MEMORY_FRAMES];
        if (sight.time < 0.0) break;
        if (sight.time <= wanted) return &sight;
        oldest = &sight;
    }
    return oldest && oldest->time <= wanted ? oldest : nullptr;
}

const NoviceBot::SeenUnit* NoviceBot::Find(const Sight& sight, const Enemy* unit) {
    if (!unit) return nullptr;
    for (int i = 0; i < sight.count; ++i)
        if (sight.units[i].unit == unit) return &sight.units[i];
    return nullptr;
}

const NoviceBot::Sight* NoviceBot::Before(const Sight& sight) const {
    // The sight a reaction time before this one: how units moved between the two shows who comes fast.
    const double wanted = sight.time - REACTION_TIME;
    for (int back = 0; back < MEMORY_FRAMES; ++back) {
        const Sight& earlier = _memory[(_newest - back + MEMORY_FRAMES) % MEMORY_FRAMES];
        if (earlier.time < 0.0) break;
        if (earlier.time <= wanted) return &earlier;
    }
    return nullptr;
}

bool NoviceBot::MarkerHeld(const Sight& sight, const Enemy* unit) const {
    // A marker that flickers between two units is not trusted: the player waits for it to hold.
    for (int back = 0; back < MEMORY_FRAMES; ++back) {
        const Sight& earlier = _memory[(_newest - back + MEMORY_FRAMES) % MEMORY_FRAMES];
        if (earlier.time < 0.0 || earlier.time < sight.time - MARKER_HOLD) return true;
        if (earlier.time <= sight.time && earlier.markerOn != unit) return false;
    }
    return true;
}

Vec2 NoviceBot::Drift(const Sight& sight, const SeenUnit& unit) const {
    // How fast the unit moves across the view, the player's own turning taken out: a person leads a
    // moving target.
    const Sight* before = Before(sight);
    const SeenUnit* then = before ? Find(*before, unit.unit) : nullptr;
    if (!then) return Vec2(0.0f);
    Vec2 moved = unit.angles - then->angles + sight.view - before->view;
    moved.x = std::remainder(moved.x, 360.0f);
    return moved / static_cast<float>(sight.time - before->time);
}

const NoviceBot::SeenUnit* NoviceBot::ChooseTarget(const Sight& sight) {
    // Keep after the one chosen while it still looks a threat; else go for the one that will arrive first,
    // judged by how near it looks and how fast it grows.
    if (const SeenUnit* kept = Find(sight, _target); kept && kept->hostile) return kept;
    const Sight* before = Before(sight);
    const SeenUnit* best = nullptr;
    float bestArrival = 0.0f;
    for (int i = 0; i < sight.count; ++i) {
        const SeenUnit& unit = sight.units[i];
        if (!unit.hostile) continue;
        const SeenUnit* then = before ? Find(*before, unit.unit) : nullptr;
        const float closing = then ? (then->depth - unit.depth) / static_cast<float>(sight.time - before->time) : 0.0f;
        const float arrival = unit.depth / std::max(closing, SLOWEST_CLOSING);
        if (!best || arrival < bestArrival) {
            best = &unit;
            bestArrival = arrival;
        }
    }
    _target = best ? best->unit : nullptr;
    if (best) {
        // A new aim: the hand lands a little off the middle, anywhere within the error's circle.
        const float angle = Random::Range(0.0f, 6.2831853f);
        const float reach = MAX_AIM_ERROR * std::sqrt(Random::Range(0.0f, 1.0f));
        _aimError = Vec2(std::cos(angle), std::sin(angle)) * reach;
    }
    return best;
}

void NoviceBot::TurnBy(Vec2 degrees, float maxRate) {
    const float dt = Time::DeltaTime();
    Vec2 turn = degrees * STEER_GAIN * dt;
    const float most = maxRate * dt;
    if (glm::length(turn) > most) turn = glm::normalize(turn) * most;
    // Degrees the view turns per pixel of drag.
    const float degreesPerPixel =
        PlayerController::SENSITIVITY * PlayerController::TURN_FRAME_TIME * Input::AXIS_SCALE;
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    Vec2& at = _bot._dragAt;
    if (!_bot._dragging || std::fabs(at.x - screen.x * 0.5f) > screen.x * DRAG_RANGE_X ||
        std::fabs(at.y - screen.y * DRAG_HOME_Y) > screen.y * DRAG_RANGE_Y) {
        _bot.ReleaseDrag();
        at = Vec2(screen.x * 0.5f, screen.y * DRAG_HOME_Y);
        InputInjector::PointerDown(at.x, at.y);
        _bot._dragging = true;
        return;
    }
    at += turn / degreesPerPixel;
    InputInjector::PointerMove(at.x, at.y);
}

void NoviceBot::Remember(const Sight& sight, const SeenUnit* target) {
    // A threat seen beside the one being dealt with is remembered where it stood, for later.
    for (int i = 0; i < sight.count; ++i) {
        const SeenUnit& unit = sight.units[i];
        if (!unit.hostile || &unit == target) continue;
        _rememberedYaw = sight.view.x + unit.angles.x;
        _rememberedAt = sight.time;
    }
}

void NoviceBot::Scan(const Sight& sight) {
    // Nothing to play in view: turn back to where a threat was last seen, else look round, the view at
    // its resting pitch.
    const float level = -(sight.view.y + FirstPersonView::REST_PITCH) * STEER_GAIN;
    if (_rememberedAt >= 0.0 && sight.time - _rememberedAt < REMEMBER_TIME) {
        const float back = std::remainder(_rememberedYaw - sight.view.x, 360.0f);
        if (std::fabs(back) > ON_TARGET) {
            TurnBy(Vec2(back * STEER_GAIN, level), MAX_TURN_RATE);
            return;
        }
        _rememberedAt = -1.0;
    }
    TurnBy(Vec2(_scanDirection * SCAN_RATE, level), SCAN_RATE);
}

bool NoviceBot::Press(const Sight& sight, const SeenUnit& on, LevelController& level) {
    // The next press waits for a sight taken after the last one: the player sees what it did first.
    if (sight.time < _nextPress) return false;
    RemoteButton* button = ButtonFor(on, level);
    const int missesBefore = _bot._misses;
    if (!button || !_bot.TapRemote(*button)) return false;
    // A grown unit squashes and bounces: the player judges its new size once it has settled.
    const bool grown = dynamic_cast<IncreaseButton*>(button) != nullptr;
    _nextPress = Time::Now() + PRESS_SEEN + (grown ? Enemy::TIME_SCALE_TRANSFORM : 0.0);
    // The remote shows a dud; two in a row at the same unit and the player looks for what is in the way.
    const bool dud = _bot._misses > missesBefore;
    _duds = dud && on.unit == _dudAt ? _duds + 1 : (dud ? 1 : 0);
    _dudAt = dud ? on.unit : nullptr;
    return true;
}

RemoteButton* NoviceBot::ButtonFor(const SeenUnit& on, LevelController& level) const {
    RemoteController* remote = _bot.Remote();
    if (!remote) return nullptr;
    // A calm unit in the way: the volume-down hint said it makes a unit small.
    if (!on.hostile) return FindButton<DecreaseButton>(*remote);
    if (on.speaker) return FindButton<MuteButton>(*remote);
    // A boss level says that only friends hurt the boss: turn moods, and put to sleep only one that
    // comes close.
    const bool bossLevel = level.GetEnemyController() && level.GetEnemyController()->HaveBoss();
    // A little one in a room: the volume-up hint said it grows bigger and slower.
    if (on.little && !bossLevel && Knows<IncreaseButton>(GameFlow::CurrentLevelId()))
        return FindButton<IncreaseButton>(*remote);
    PowerButton* power = remote->GetPowerButton();
    if ((!bossLevel || on.depth < BOSS_CLOSE) && power && power->NumPressLeft() > 0) return power;
    return FindButton<ChangeButton>(*remote);
}

template <class Button> bool NoviceBot::Knows(int currentLevel) const {
    // The button was taught by a hint in a level already reached.
    UIController* ui = UIController::uIController;
    TutorialPanel* panel = ui ? ui->GetWidgets().tutorialPanel : nullptr;
    if (!panel) return false;
    for (ButtonTutorial* hint : panel->Hints())
        if (hint && dynamic_cast<Button*>(hint->GetRemoteButton()) && hint->LevelHadTut() <= currentLevel)
            return true;
    return false;
}

Vec2 NoviceBot::ViewAngles() const {
    Camera* camera = Camera::Main();
    if (!camera) return Vec2(0.0f);
    const Vec3 f = camera->Object().Forward();
    return Vec2(std::atan2(f.x, f.z), std::asin(std::clamp(f.y, -1.0f, 1.0f))) * MathUtil::RAD2DEG;
}

Vec2 NoviceBot::AnglesOf(const Vec3& world) const {
    Camera* camera = Camera::Main();
    if (!camera) return Vec2(0.0f);
    const Vec3 local = camera->Object().InverseTransformPoint(world);
    const float yaw = std::atan2(local.x, local.z) * MathUtil::RAD2DEG;
    const float pitch = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * MathUtil::RAD2DEG;
    return Vec2(yaw, pitch);
}

GameObject* NoviceBot::Ray(const RemoteController& remote) {
    return remote.RayNode();
}

Vec3 NoviceBot::BeamAtDepth(const RemoteController& remote, const Camera& camera, float depth) {
    // The beam is drawn on the screen from the remote's tip: where it passes a unit's depth tells the
    // player whether it goes over, under or beside it.
    GameObject* ray = Ray(remote);
    if (!ray) return remote.Object().Position();
    const Vec3 origin = ray->Position();
    const Vec3 direction = -ray->Forward();
    const Vec3 forward = camera.Object().Forward();
    const float along = glm::dot(direction, forward);
    const float start = glm::dot(origin - camera.Object().Position(), forward);
    const float s = along > 1e-4f ? (depth - start) / along : remote.RayCastLength();
    return origin + direction * std::clamp(s, 0.0f, remote.RayCastLength());
}

Vec3 NoviceBot::MarkerPoint(const RemoteController& remote) {
    // The marker sits where the remote's ray meets a unit, else the floor, else the ray's end.
    GameObject* ray = Ray(remote);
    if (!ray) return remote.Object().Position();
    const Vec3 origin = ray->Position();
    const Vec3 direction = -ray->Forward();
    const float length = remote.RayCastLength();
    if (const Enemy* unit = remote.TargetEnemy()) {
        const Vec3 middle = MiddleOf(*unit);
        return origin + direction * std::clamp(glm::dot(middle - origin, direction), 0.0f, length);
    }
    if (direction.y < -1e-4f) {
        const float toFloor = -origin.y / direction.y;
        if (toFloor < length) return origin + direction * toFloor;
    }
    return origin + direction * length;
}
