#pragma once
// Bursts and streams of small shapes (sparks, confetti, puffs) simulated in world space every frame, also
// when headless, so their lifetime holds under test. Particles come from a fixed pool, sized to what the
// settings can keep alive (up to maxParticles) at the first step after Play: no allocation while playing.
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Mesh.h"

#include <memory>
#include <vector>

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color tint{1.0f}; // start colour of this particle
};

class ParticleSystem : public Component {
    // The simulation's state and the settings each frame's step reads come first, so that a crowd's
    // systems each cost the frame a couple of cache lines besides their particles.
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0.0f;      // seconds into the current cycle
    float _rateCarry = 0.0f; // fractional particles owed by rateOverTime
    size_t _nextBurst = 0;
    bool _sized = false; // the pool was sized to the settings since the last Play

public:
    ParticleSystem();
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    float duration = 1.0f; // one cycle of emission
    bool looping = false;
    bool playOnAwake = true;
    float gravity = 0.0f;      // multiples of 9.81 pulling down
    float rateOverTime = 0.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{3.0f};
    FloatRange startSize{0.15f};
    Color startColor{1.0f};
    Color endColor{1.0f}; // colour over lifetime: startColor at birth to endColor at death (multiplied)
    float endSize = 1.0f; // size over lifetime: multiplier reached at death
    float coneAngle = 25.0f;  // spread around the object's +y, degrees (180: every direction)
    float shapeRadius = 0.0f; // particles start within this radius of the object
    int maxParticles = 200;
    std::shared_ptr<Mesh> mesh;         // none: a small low-poly ball
    std::shared_ptr<Material> material; // none: a bright unlit material

    // Starts a new cycle (and on every child system when withChildren).
    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out as usual unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits count particles now.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing or still showing particles (here or, withChildren, below).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Colour and size of a live particle now, with the over-lifetime blends applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // Advances the simulation by dt seconds (the frame tick calls it with the scaled frame time).
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& All();

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F> void ForEachInTree(bool withChildren, F&& f);
    // The most particles the settings keep alive at once (never more than maxParticles): the pool is
    // sized to what the system shows, so a crowd's systems and their particles sit close together.
    size_t PoolSize() const;
    void EmitOne();

    size_t _place = 0; // in the list of every particle system
};
