// What the bot writes down: each level's result, presses and misses, and the pressure of each room as
// it is entered (how soon the first hostile unit could reach the player).
#include "app/Autoplay.h"

#include "app/FrameStats.h"
#include "app/ScreenTour.h"
#include "app/SurvivalAutoplay.h"
#include "game/GameFlow.h"
#include "level/LevelController.h"
#include "level/PlayerController.h"
#include "level/PlayerState.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"
#include "remote/MuteButton.h"
#include "remote/PowerButton.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteController.h"
#include "remote/SkillButton.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// Below this a unit is standing, not coming.
constexpr float STANDING_SPEED = 0.05f;
} // namespace

void Autoplay::WatchRooms(LevelController& level) {
    if (!_player || _player->State() != PlayerState::Playing) return;
    const int room = level.CurrentRoomIndex();
    if (room == _roomSeen) return;
    _roomSeen = room;
    _firstContact.push_back(FirstContact(level, _player->Object().Position()));
}

double Autoplay::FirstContact(LevelController& level, const Vec3& player) {
    // The room in play holds the units that set out now; one summoned later is not yet there.
    Room* room = level.FindRoom(level.CurrentRoomIndex());
    double soonest = -1.0;
    if (!room) return soonest;
    for (Enemy* enemy : room->listOfEnemyInRoom) {
        if (!enemy || !LooksHostile(*enemy) || enemy->CurrentSpeed() < STANDING_SPEED) continue;
        Vec3 apart = enemy->Object().Position() - player;
        apart.y = 0.0f;
        const double seconds = glm::length(apart) / enemy->CurrentSpeed();
        if (soonest < 0.0 || seconds < soonest) soonest = seconds;
    }
    return soonest;
}

bool Autoplay::TapChangesNothing(const RemoteController& remote, const RemoteButton& button) {
    // The remote takes a press only when it is on, idle and aimed at a unit; some accepted presses still
    // do nothing: the power button at a speaker or with no press left, mute at a unit that does not
    // sing, a grey skill.
    Enemy* target = remote.TargetEnemy();
    if (!remote.IsEnable() || !remote.CanPress() || !target) return true;
    if (auto* power = dynamic_cast<const PowerButton*>(&button))
        return !power->IsActive() || power->NumPressLeft() <= 0 || dynamic_cast<SpeakerEnemy*>(target);
    if (auto* skill = dynamic_cast<const SkillButton*>(&button)) return !skill->IsActive();
    // Mute acts on a speaker only; at any other unit it just clicks.
    if (dynamic_cast<const MuteButton*>(&button)) return !dynamic_cast<SpeakerEnemy*>(target);
    return false;
}

bool Autoplay::TapRemote(RemoteButton& button) {
    RemoteController* remote = Remote();
    Camera* camera = Camera::Main();
    if (!remote || !camera) return false;
    const Vec3 at = camera->WorldToScreenPoint(button.Object().Position());
    if (at.z <= 0.0f) return false;
    if (TapChangesNothing(*remote, button)) ++_misses;
    InputInjector::Tap(at.x, at.y);
    ++_presses;
    if (dynamic_cast<SkillButton*>(&button)) _skillUsed = true;
    return true;
}

Autoplay::LevelRun Autoplay::RunSoFar() const {
    LevelRun run;
    run.level = GameFlow::CurrentLevelId();
    run.frames = _levelFrames;
    run.seconds = Time::Now() - _levelStart;
    run.presses = _presses;
    run.misses = _misses;
    run.firstContact = _firstContact;
    run.skillUsed = _skillUsed;
    return run;
}

void Autoplay::FinishLevel(bool won) {
    if (!_inLevel) return;
    _inLevel = false;
    ReleaseDrag();
    (won ? _won : _lost)++;
    LevelRun run = RunSoFar();
    run.won = won;
    _runs.push_back(run);
    Log::Info(std::string("Autoplay: level ") + std::to_string(GameFlow::CurrentLevelId()) +
              (won ? " won" : " lost"));
    _unlockTries = 0;
    if (_won + _lost >= _levels) _pendingDone = true;
}

void Autoplay::ReportStall() {
    // Neither win nor loss in all that time: the level hangs. Say where, and what still holds it.
    LevelRun run = RunSoFar();
    run.stalled = true;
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
                                        {"misses", run.misses},      {"skillUsed", run.skillUsed},
                                        {"firstContact", run.firstContact}};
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
        const uint64_t steps = PhysicsWorld::Steps();
        report["physicsStepMs"] = {{"mean", steps ? PhysicsWorld::StepSeconds() * 1e3 / steps : 0.0},
                                   {"steps", steps}};
        report["heapAllocationsPerFrame"] = {{"play", tally(_frameStats->Heap().Play())},
                                             {"levelChange", tally(_frameStats->Heap().LevelChanges())}};
    }
    report["peakMemoryMiB"] = FrameStats::PeakMemoryMiB();
    bool ok = Files::WriteAtomic(_reportPath, report.dump(2) + "\n");
    if (!ok) Log::Info("Autoplay: could not write the report " + _reportPath);
    return ok;
}
