/*
 * Turns a running scene into an ordered list of named doubles, then hashes the list or compares
 * two of them. Capture fills it in a fixed order through Add, and adds the score, player, camera
 * and power button fields only when the scene has them. Hash folds names and value bits in list
 * order, so the same fields in another order give another hash. Diff matches fields by name and
 * ignores their order, to explain a hash that differs.
 */
#include "app/replay/GameState.h"

#include "game/GameFlow.h"
#include "level/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "remote/PowerButton.h"
#include "remote/RemoteController.h"
#include "units/Enemy.h"
#include "world/SurvivalRoom.h"

#include <cstring>
#include <map>
#include <sstream>

namespace {
constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

void Mix(uint64_t& h, const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= FNV_PRIME;
    }
}

void AddVec(GameState& s, const std::string& name, const Vec3& v) {
    s.Add(name + ".x", v.x);
    s.Add(name + ".y", v.y);
    s.Add(name + ".z", v.z);
}

void AddQuat(GameState& s, const std::string& name, const Quat& q) {
    s.Add(name + ".qx", q.x);
    s.Add(name + ".qy", q.y);
    s.Add(name + ".qz", q.z);
    s.Add(name + ".qw", q.w);
}

// Numbers the units from 0 in the scene's order, counting only live, active objects with an Enemy.
// With a crate, enemy A and enemy B, where B is the target, the names start with unit0 and unit1,
// units is 2 and remote.target is 1. The target stays -1 when there is none or it was not counted.
void AddUnits(GameState& s, const Scene& scene, const Enemy* target) {
    int index = 0;
    double targetIndex = -1;
    for (const auto& object : scene.Objects()) {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        const Enemy* unit = object->GetComponent<Enemy>();
        if (!unit) continue;
        const std::string name = "unit" + std::to_string(index) + "(" + object->name + ")";
        AddVec(s, name + ".pos", object->Position());
        AddQuat(s, name + ".rot", object->Rotation());
        s.Add(name + ".scale", object->LocalScale().x);
        s.Add(name + ".state", static_cast<double>(unit->CurrentState()));
        if (unit == target) targetIndex = index;
        ++index;
    }
    s.Add("units", index);
    s.Add("remote.target", targetIndex);
}
} // namespace

void GameState::Add(std::string name, double value) {
    _fields.push_back({std::move(name), value});
}

GameState GameState::Capture(const Scene& scene) {
    GameState s;
    s.Add("mode", static_cast<double>(GameFlow::GameMode()));
    s.Add("level", GameFlow::CurrentLevelId());
    s.Add("best", GameFlow::CurrentHighestScore());
    s.Add("time", Time::Now());
    s.Add("rng", Random::Fingerprint());
    if (const auto* survival = scene.FindObjectOfType<SurvivalRoom>()) s.Add("score", survival->Score());
    if (const auto* player = scene.FindObjectOfType<PlayerController>()) {
        AddVec(s, "player.pos", player->Object().Position());
        AddQuat(s, "player.rot", player->Object().Rotation());
        if (const GameObject* camera = player->CameraTrans()) AddQuat(s, "camera.rot", camera->Rotation());
    }
    const auto* remote = scene.FindObjectOfType<RemoteController>();
    if (const auto* power = scene.FindObjectOfType<PowerButton>())
        s.Add("remote.pressesLeft", power->NumPressLeft());
    AddUnits(s, scene, remote ? remote->TargetEnemy() : nullptr);
    return s;
}

uint64_t GameState::Hash() const {
    uint64_t h = FNV_OFFSET;
    for (const StateField& f : _fields) {
        Mix(h, f.name.data(), f.name.size());
        // The raw bits go in, so the smallest change in a value counts, and 0.0 and -0.0 differ.
        uint64_t bits = 0;
        std::memcpy(&bits, &f.value, sizeof bits);
        Mix(h, &bits, sizeof bits);
    }
    return h;
}

std::vector<std::string> GameState::Diff(const GameState& recorded, const GameState& replayed, size_t limit) {
    // The pointers lead into the two states' own fields; null marks a side without that name.
    std::map<std::string, std::pair<const double*, const double*>> byName;
    for (const StateField& f : recorded._fields)
        byName[f.name].first = &f.value;
    for (const StateField& f : replayed._fields)
        byName[f.name].second = &f.value;
    std::vector<std::string> lines;
    for (const auto& [name, values] : byName) {
        if (lines.size() >= limit) break;
        const double* a = values.first;
        const double* b = values.second;
        // Compares bits as Hash does; == would pass -0.0 for 0.0 and report a NaN against itself.
        if (a && b && std::memcmp(a, b, sizeof(double)) == 0) continue;
        std::ostringstream line;
        // 17 significant digits tell any two doubles apart; fewer could print both sides alike.
        line.precision(17);
        line << name << ": recorded ";
        if (a)
            line << *a;
        else
            line << "(none)";
        line << ", replayed ";
        if (b)
            line << *b;
        else
            line << "(none)";
        lines.push_back(line.str());
    }
    return lines;
}
