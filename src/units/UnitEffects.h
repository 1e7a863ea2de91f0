#pragma once
// The units' particle effects by name: one per state look, the sleep Z's, the death poof, the summoning
// swirl and a speaker's sound waves. A look names them; the template of a name is made once and shared.
#include "platform/Math.h"
#include "platform/Template.h"

#include <string>
#include <vector>

class GameObject;
class ParticleSystem;

class UnitEffects {
public:
    static const std::vector<std::string>& Names();
    static bool Knows(const std::string& name);
    // The effect's template; an empty one for a name it does not know. tint colours the effects that take
    // the body's colour (the death poof).
    static Template Get(const std::string& name, const Color& tint = Color(1.0f));
    // Rings that leave a speaker's cone, on a new child of parent; stopped until played.
    static ParticleSystem* AddSoundWaves(GameObject& parent, const Vec3& localPosition);
};
