#include "units/UnitEffectPool.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "units/EffectSpin.h"

#include <algorithm>
#include <cstdint>

namespace {
// Enough for a full level of units each showing its state and a few deaths at once, so steady play never
// grows the list.
constexpr size_t RESERVED = 96;
} // namespace

UnitEffectPool* UnitEffectPool::_current = nullptr;

UnitEffectPool* UnitEffectPool::Find(Scene& scene) {
    if (_current && &_current->Object().GetScene() == &scene && !_current->Object().IsDestroyed())
        return _current;
    return nullptr;
}

UnitEffectPool& UnitEffectPool::Get(Scene& scene) {
    if (UnitEffectPool* pool = Find(scene)) return *pool;
    GameObject* root = scene.CreateObject("UnitEffectPool");
    root->MarkSurviveSceneChanges();
    _current = root->AddComponent<UnitEffectPool>();
    _current->_entries.reserve(RESERVED);
    _current->_kinds.reserve(RESERVED);
    _current->_out.reserve(RESERVED);
    return *_current;
}

GameObject* UnitEffectPool::Lend(const Template& effect, GameObject& target) {
    Entry& e = Take(effect);
    e.target = &target;
    // Hung under the unit, the effect moves and shows with it without a copy of its placement each frame.
    e.root->LendTo(target);
    Launch(e);
    return e.root;
}

void UnitEffectPool::GiveBack(GameObject* effect) {
    if (!effect) return;
    for (size_t i = 0; i < _out.size();) {
        Entry& e = _entries[_out[i]];
        if (e.root == effect) Stop(e);
        else ++i;
    }
}

void UnitEffectPool::PlayOnce(const Template& effect, const Vec3& position, const Vec3& scale,
                              float lifetime) {
    Entry& e = Take(effect);
    e.root->SetLocalTransform(position, Quat(1, 0, 0, 0), scale);
    e.until = Time::Now() + lifetime;
    Launch(e);
}

void UnitEffectPool::Reserve(const Template& effect, int most) {
    if (!effect.Valid()) return;
    auto it = std::find_if(_kinds.begin(), _kinds.end(),
                           [&](const Kind& k) { return k.kind == effect.Identity(); });
    if (it == _kinds.end()) it = _kinds.insert(_kinds.end(), Kind{effect.Identity(), 0});
    ++it->wanted;
    if (Copies(effect.Identity()) < std::min(it->wanted, most)) Stop(Make(effect));
}

void UnitEffectPool::Release(const Template& effect) {
    for (Kind& k : _kinds)
        if (k.kind == effect.Identity() && k.wanted > 0) --k.wanted;
}

namespace {
std::vector<Template>& Expected() {
    static std::vector<Template> kinds;
    return kinds;
}
} // namespace

void UnitEffectPool::Expect(const Template& effect) {
    if (!effect.Valid()) return;
    for (const Template& t : Expected())
        if (t.Identity() == effect.Identity()) return;
    Expected().push_back(effect);
}

int UnitEffectPool::StockExpected(Scene& scene, int perKind, int most) {
    int made = 0;
    for (const Template& t : Expected()) {
        const int have = scene.Stocked(t);
        // `most` may be "no limit" (INT_MAX): add in 64 bits so the room left never overflows.
        const int wanted = static_cast<int>(
            std::min<int64_t>(perKind, int64_t{have} + std::max(0, most - made)));
        if (wanted <= have) continue;
        scene.Stock(t, wanted);
        made += wanted - have;
    }
    return made;
}

int UnitEffectPool::Copies(const void* kind) const {
    int n = 0;
    for (const Entry& e : _entries)
        n += e.kind == kind ? 1 : 0;
    return n;
}

int UnitEffectPool::Out() const {
    return static_cast<int>(_out.size());
}

UnitEffectPool::Entry& UnitEffectPool::Take(const Template& effect) {
    for (Entry& e : _entries)
        if (!e.out && e.kind == effect.Identity()) return e;
    return Make(effect);
}

UnitEffectPool::Entry& UnitEffectPool::Make(const Template& effect) {
    Entry e;
    e.kind = effect.Identity();
    e.root = Object().GetScene().Instantiate(effect, &Object());
    e.root->GetComponentsInChildren(e.systems, true);
    std::vector<EffectSpin*> spins;
    e.root->GetComponentsInChildren(spins, true);
    for (EffectSpin* s : spins)
        e.spinners.push_back(&s->Object());
    _entries.push_back(std::move(e));
    return _entries.back();
}

void UnitEffectPool::Launch(Entry& e) {
    _outChanged = true;
    if (!e.out) {
        const size_t index = static_cast<size_t>(&e - _entries.data());
        _out.insert(std::upper_bound(_out.begin(), _out.end(), index), index);
    }
    e.out = true;
    e.root->SetActive(true);
    // A fresh copy starts its rings square to the unit; a reused one must too.
    for (GameObject* s : e.spinners)
        s->SetLocalRotation(Quat(1, 0, 0, 0));
    for (ParticleSystem* p : e.systems)
        p->Play(false);
}

void UnitEffectPool::Stop(Entry& e) {
    for (ParticleSystem* p : e.systems)
        p->Stop(false, true);
    e.root->SetActive(false);
    e.root->EndLoan();
    e.target = nullptr;
    _outChanged = true;
    e.until = 0.0;
    if (e.out) {
        const size_t index = static_cast<size_t>(&e - _entries.data());
        _out.erase(std::lower_bound(_out.begin(), _out.end(), index));
    }
    e.out = false;
}

// A unit that went away sent its effect back here, switched off: it is stopped for the next unit.
void UnitEffectPool::CheckLoan(Entry& e) {
    if (!e.root->OnLoan()) Stop(e);
}

bool UnitEffectPool::Alive(const Entry& e) {
    for (const ParticleSystem* p : e.systems)
        if (p->IsAlive(false)) return true;
    return false;
}

void UnitEffectPool::CheckAll() {
    if (!_outChanged && !_oneShotsOut && GameObject::LoansEndedByDestroy() == _loansEndedSeen) return;
    bool oneShots = false;
    // An entry that stops leaves the list; the next one moves into its place.
    for (size_t i = 0; i < _out.size();) {
        const size_t index = _out[i];
        Entry& e = _entries[index];
        if (e.target)
            CheckLoan(e);
        else if (Time::Now() + 1e-6 >= e.until || !Alive(e))
            Stop(e);
        else
            oneShots = true;
        if (i < _out.size() && _out[i] == index) ++i;
    }
    _oneShotsOut = oneShots;
    _outChanged = false;
    _loansEndedSeen = GameObject::LoansEndedByDestroy();
}

// Before the effects' own particles step (the pool's root is made before any of them), so a unit gone
// since the last frame has its effect stopped before it emits again.
void UnitEffectPool::Update() {
    CheckAll();
}

// Again after the routines, which may have ended units.
void UnitEffectPool::LateUpdate() {
    CheckAll();
}

// Effects still hung under units go with them: nothing may come back to a pool that is gone.
void UnitEffectPool::OnDestroy() {
    for (size_t index : _out) {
        Entry& e = _entries[index];
        if (!e.target) continue;
        e.root->EndLoan();
        Object().GetScene().Destroy(e.root);
    }
    if (_current == this) _current = nullptr;
}
