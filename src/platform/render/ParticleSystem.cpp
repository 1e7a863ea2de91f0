/*
 * Runs pools of simple particles on the CPU. Awake sizes the pool and may call Play; after that
 * Update feeds the frame time to Simulate, which ages and moves the live particles before emitting
 * new ones from the bursts and the steady rate. Stopping ends emission only, so live particles run
 * out their time unless they are cleared. Calls made with children find the other systems through
 * a shared registry and their objects' parentage.
 */
#include "platform/ParticleSystem.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Roster.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float GRAVITY = 9.81f;
// The longest frame a pool is sized for beyond the particles' lifetime.
constexpr float LONG_FRAME = 0.25f;

Roster<ParticleSystem>& Registry() {
    static Roster<ParticleSystem> all;
    return all;
}
const std::vector<ParticleSystem*>& Systems() {
    return Registry().Members();
}

float Pick(const FloatRange& r) {
    // A range whose max is not above its min acts as the constant min and draws no random number.
    return r.max > r.min ? Random::Range(r.min, r.max) : r.min;
}

// A direction within coneAngle degrees of +y.
Vec3 ConeDirection(float coneAngle) {
    float maxCos = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * MathUtil::DEG2RAD);
    // Picking the cosine evenly, rather than the angle, spreads directions evenly over the cap
    // instead of crowding them around the axis. An angle of 0 gives +y exactly, and 180 covers the
    // whole sphere.
    float cosT = MathUtil::Lerp(1.0f, maxCos, Random::Value());
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Random::Range(0.0f, 2.0f * MathUtil::PI);
    return Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
}
} // namespace

ParticleSystem::ParticleSystem() {
    Registry().Add(this, _place);
}

ParticleSystem::~ParticleSystem() {
    Registry().Remove(_place);
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Systems();
}

size_t ParticleSystem::PoolSize() const {
    const float life = std::max(startLifetime.min, startLifetime.max);
    // A particle lives a lifetime and one long frame; a looping system bursts again each cycle it spans.
    const float span = life + LONG_FRAME;
    int burst = 0;
    for (const ParticleBurst& b : bursts)
        burst += std::max(0, b.count);
    const float cycles = looping ? std::ceil(span / std::max(duration, 1e-3f)) + 1.0f : 1.0f;
    // With rate 10, lifetime 1 and no bursts, this is 10 * 1.25 + 2 = 14.5, so 14 places. Looping
    // with duration 1 and a burst of 5 adds 3 cycles of 5, giving 29.
    const float most = std::max(0.0f, rateOverTime) * span + 2.0f + static_cast<float>(burst) * cycles;
    const int cap = std::max(0, maxParticles);
    return most >= static_cast<float>(cap) ? static_cast<size_t>(cap) : static_cast<size_t>(most);
}

void ParticleSystem::Awake() {
    _particles.reserve(PoolSize());
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

// f runs while the registry is being walked, so it must not create or destroy particle systems.
template <class F> void ParticleSystem::ForEachInTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    for (ParticleSystem* p : Systems())
        if (p != this && p->Object().IsChildOf(&Object())) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& p) {
        p._particles.reserve(p.PoolSize());
        p._sized = false;
        p._playing = true;
        // The clock, the rate's remainder and the burst index restart together. Particles already
        // alive are kept.
        p._time = 0.0f;
        p._rateCarry = 0.0f;
        p._nextBurst = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachInTree(withChildren, [clear](ParticleSystem& p) {
        p._playing = false;
        if (clear) p._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : Systems())
        if (p != this && p->Object().IsChildOf(&Object()) && (p->_playing || !p->_particles.empty()))
            return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap a new particle is dropped; no older one makes room for it.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    const GameObject& o = Object();
    Vec3 local = ConeDirection(coneAngle);
    Vec3 dir = glm::normalize(o.TransformDirection(local));
    Particle p;
    // The start offset lies along the direction of flight, so particles spread outward from the
    // object's position.
    p.position = o.Position() + (shapeRadius > 0.0f ? dir * Random::Range(0.0f, shapeRadius) : Vec3(0.0f));
    p.velocity = dir * Pick(startSpeed);
    // The floor keeps the lifetime above zero, because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.tint = startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (!_sized) {
        // Settings are often made just after the system is added, when it has already started playing.
        _particles.reserve(PoolSize());
        _sized = true;
    }
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. i stays put so that the moved particle is aged in this step too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity.y -= gravity * GRAVITY * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!_playing) return;
    const float before = _time;
    _time += dt;
    // Sorting is done only while no burst of this cycle has fired; reordering later could repeat
    // or skip one, since _nextBurst is a position in the list.
    if (_nextBurst == 0 && bursts.size() > 1)
        std::sort(bursts.begin(), bursts.end(),
                  [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= std::min(_time, duration))
        Emit(bursts[_nextBurst++].count);
    // The fraction left over is carried between steps. At rate 10 and steps of 0.016, each adds
    // 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12.
    _rateCarry += rateOverTime * (std::min(_time, duration) - std::min(before, duration));
    int whole = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(whole);
    Emit(whole);
    if (_time >= duration) {
        if (looping) {
            // Keeping the remainder holds the cycle in time: with duration 2, a clock of 2.1 goes
            // on from 0.1.
            _time = std::fmod(_time, std::max(duration, 1e-3f));
            _nextBurst = 0;
        } else {
            _playing = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(p.tint, endColor, MathUtil::Clamp01(p.age / p.lifetime));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = MathUtil::Clamp01(p.age / p.lifetime);
    // endSize is a factor on the particle's own size: size 2 with endSize 0.5 is 1.5 at half its
    // life.
    return p.size * MathUtil::Lerp(1.0f, endSize, t);
}
