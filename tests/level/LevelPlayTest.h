#pragma once
// A player and a level built from level data in code, with a remote that records what the player asks.
#include "level/LevelController.h"
#include "level/LevelData.h"
#include "level/PathFollow.h"
#include "level/PlayerController.h"
#include "level/PlayerRemote.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/AudioController.h"
#include "support/EngineTest.h"
#include "world/LevelBuilder.h"
#include "world/PlayerFactory.h"

#include <functional>
#include <memory>
#include <vector>

class Enemy;

class RecordingRemote : public Component, public PlayerRemote {
public:
    void Init() override { ++inits; }
    void InitOfLevel() override { ++levelInits; }
    void InitSurvivalMode() override { ++survivalInits; }
    void SetPowerButton(int count) override { powerButton = count; }
    void SetRayCastLength(float length) override { rayLength = length; }
    void SetIsEnable(bool enabled) override { enabled_ = enabled; }
    bool IsEnable() const override { return enabled_; }

    int inits = 0, levelInits = 0, survivalInits = 0, powerButton = -1;
    float rayLength = 0.0f;
    bool enabled_ = false;
};

// Runs a call inside a frame tick, as a button of the game would.
class FrameCaller : public Component {
public:
    std::function<void()> call;

protected:
    void Update() override {
        if (!call) return;
        auto c = std::move(call);
        call = nullptr;
        c();
    }
};

class LevelPlayTest : public EngineTest {
protected:
    LevelPlayTest() {
        _player = PlayerFactory::Create(GetScene());
        _remote = _player->Object().AddComponent<RecordingRemote>();
        _player->SetRemote(_remote);
        _caller = GetScene().CreateObject("Caller")->AddComponent<FrameCaller>();
        GetScene().CreateObject("Audio")->AddComponent<AudioController>()->LoadAuthoredLists();
        Frames(1);
        _player->Init();
    }

    // A straight path along z: a stop point at every given z, plain points at the others.
    static LevelData Straight(int rooms, std::vector<std::pair<float, bool>> points) {
        LevelData level;
        level.rooms = rooms;
        level.powerButtonCount = 2;
        for (auto [z, stop] : points)
            level.path.push_back({Vec3(0.0f, 0.0f, z), stop});
        SceneryPiece floor;
        floor.kind = SceneryKind::Floor;
        floor.position = Vec3(0.0f, -0.1f, 0.0f);
        floor.size = Vec3(20.0f, 0.2f, 120.0f);
        level.scenery.push_back(floor);
        return level;
    }

    // Copies the level into the scene and runs its start.
    LevelController* Load(const LevelData& data) {
        auto shared = std::make_shared<const LevelData>(data);
        GameObject* root = GetScene().Instantiate(LevelBuilder::LevelTemplate("TestLevel", shared));
        Frames(1);
        _level = root->GetComponent<LevelController>();
        return _level;
    }

    // Marks a room as holding a hostile unit (its address stands in for the unit).
    void AddHostile(int roomId) { _level->FindRoom(roomId)->listOfEnemyInRoom.push_back(Fake()); }
    // Takes the room's last hostile unit away, as the registry does, and reports the room cleared.
    void ClearByHand(int roomId) {
        _level->FindRoom(roomId)->listOfEnemyInRoom.clear();
        _level->ClearRoomTrigger();
    }
    void InFrame(std::function<void()> fn) {
        _caller->call = std::move(fn);
        Frames(1);
    }
    // Runs frames until done() or the limit; false on the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Sounds of this clip that started within the last tenth of a second.
    int JustStarted(const std::string& clip) const {
        int n = 0;
        for (AudioSource* source : AudioController::audioController->activeSounds)
            n += source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip &&
                 source->PlaybackTime() < 0.1f;
        return n;
    }
    // Sounds of this clip playing now.
    int Playing(const std::string& clip) const {
        int n = 0;
        for (AudioSource* source : AudioController::audioController->activeSounds)
            n += source->IsPlaying() && source->Clip() && source->Clip()->Name() == clip;
        return n;
    }
    Vec3 PlayerPosition() const { return _player->Object().Position(); }

    PlayerController* _player = nullptr;
    RecordingRemote* _remote = nullptr;
    LevelController* _level = nullptr;
    FrameCaller* _caller = nullptr;

private:
    Enemy* Fake() { return reinterpret_cast<Enemy*>(&_fakes[_nextFake++ % 16]); }
    int _fakes[16] = {};
    int _nextFake = 0;
};
