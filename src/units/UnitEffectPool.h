#pragma once
// The units' effects, made once per kind and lent out again and again so that fights do not copy a
// template on every state change or death. The pool lives under its own root that survives scene
// changes: a replaced level takes its units with it, but the effects stay here for the next level.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

#include <cstdint>
#include <vector>

class GameObject;
class ParticleSystem;
class Scene;

class UnitEffectPool : public Component {
public:
    // The scene's pool, made on first use.
    static UnitEffectPool& Get(Scene& scene);
    // The scene's pool if it has one (a unit going away at shutdown must not make one).
    static UnitEffectPool* Find(Scene& scene);

    // An effect of that kind, playing, hung under target (so it stands, moves and shows with it) until it
    // is given back or target goes.
    GameObject* Lend(const Template& effect, GameObject& target);
    // Stops the effect at once and keeps it for the next unit; unknown or null effects are ignored.
    void GiveBack(GameObject* effect);
    // A one-shot effect at a world placement; it comes back by itself once its particles are gone or
    // lifetime seconds have passed, whichever comes first.
    void PlayOnce(const Template& effect, const Vec3& position, const Vec3& scale, float lifetime);
    // Made when a unit is spawned: the pool keeps a copy of the kind for each unit that may show it, up
    // to most copies, so play does not make them. Release when the unit goes.
    void Reserve(const Template& effect, int most);
    void Release(const Template& effect);
    // The kinds that units built into a stock will reserve once taken (their build names them), and copies
    // of each made ahead into the scene's stock, up to perKind, at most `most` in this call, so that the
    // pool growing with a crowd takes those instead of copying in play. Returns how many were made.
    static void Expect(const Template& effect);
    static int StockExpected(Scene& scene, int perKind, int most);
    // Copies ever made (one per kind in use at the same time).
    int Made() const { return static_cast<int>(_entries.size()); }
    // Effects out at the moment (lent or playing once).
    int Out() const;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Entry {
        const void* kind = nullptr;
        GameObject* root = nullptr;
        std::vector<ParticleSystem*> systems;
        std::vector<GameObject*> spinners;
        GameObject* target = nullptr;
        bool out = false;
        double until = 0.0; // one-shot effects only
    };
    struct Kind {
        const void* kind = nullptr;
        int wanted = 0;
    };
    Entry& Take(const Template& effect);
    Entry& Make(const Template& effect);
    int Copies(const void* kind) const;
    // Shows an effect copy from the start (not the component hook Start: this one takes a copy).
    void Launch(Entry& e);
    void Stop(Entry& e);
    void CheckLoan(Entry& e);
    void CheckAll();
    static bool Alive(const Entry& e);

    static UnitEffectPool* _current;
    std::vector<Entry> _entries;
    // The entries out at the moment, in entry order: a crowd keeps a copy of each effect for each unit,
    // and the frame need not look at those lying in the pool.
    std::vector<size_t> _out;
    std::vector<Kind> _kinds;
    // What the last look at all saw: a pass with no lent or returned effect, no one-shot effect out and
    // no unit gone since has nothing to do (every frame of a crowd in play).
    uint64_t _loansEndedSeen = UINT64_MAX;
    bool _outChanged = true;
    bool _oneShotsOut = false;
};
