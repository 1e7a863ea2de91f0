#pragma once
// A real level with real units: the level fixture's player and path, the units' own registry, the audio
// service with the shipped clips, and a way into the channel button's draws.
#include "game/GameController.h"
#include "level/LevelPlayTest.h"
#include "level/UnitSpawn.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/MeshRenderer.h"
#include "services/AudioController.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"

#include <string>
#include <vector>

class EnemyTestAccess {
public:
    static EnemyStateEnum RandomState(Enemy& e) { return e.GetRandomEnemyState(); }
    static EnemyStateEnum RandomStateNotAlly(Enemy& e) { return e.GetRandomEnemyStateNotAlly(); }
};

class UnitFixture : public LevelPlayTest {
protected:
    UnitFixture() {
        Scene::BuildScope build(GetScene());
        GetScene().CreateObject("AudioController")->AddComponent<AudioController>()->LoadAuthoredLists();
    }

    static UnitSpawn Unit(UnitVariant variant, int state, Vec3 at, int room = 1) {
        UnitSpawn s;
        s.variant = variant;
        s.state = state;
        s.position = at;
        s.room = room;
        return s;
    }

    // A straight level with a stop point at z 0 (and one further on per extra room) holding these units;
    // with enter, the first room is entered as the start button does.
    EnemyController* LoadUnits(std::vector<UnitSpawn> units, int rooms = 1, bool enter = true) {
        std::vector<std::pair<float, bool>> points;
        for (int r = 0; r < rooms; ++r)
            points.push_back({r * 30.0f, true});
        LevelData data = Straight(rooms, points);
        data.units = std::move(units);
        Load(data);
        _registry = _level->Object().GetComponent<EnemyController>();
        if (enter) GameController::StartGameEvent();
        return _registry;
    }

    Enemy& U(int i) const { return *_registry->ListOfEnemy().at(i); }
    size_t Hostile(int room = 1) const { return _registry->ListEnemyInRoom(room).size(); }
    Color BodyColor(int i) const { return U(i).Body()->Tint(); }
    const std::string& AnimState(int i) const { return U(i).GetAnimator()->CurrentStateName(); }
    static bool Near(const Color& a, const Color& b, float eps = 0.02f) { return glm::length(a - b) < eps; }
    Color StateColor(int i, EnemyStateEnum s) const { return U(i).FindEnemyState(s).material->color; }

    // The speaker music source, if one plays.
    AudioSource* SpeakerMusic() const {
        for (AudioSource* s : AudioController::audioController->activeMusic)
            if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == "SpeakerUnit") return s;
        return nullptr;
    }

    EnemyController* _registry = nullptr;
};
