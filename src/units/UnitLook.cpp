/*
 * Turns the JSON of a unit's look into a UnitLook and gathers every fault on the way instead of
 * stopping at the first. One Reader, bound to the caller's problem list, is passed through the
 * reading of the body, parts, states and animations. Checks that need the finished look, for
 * ranges and for missing records, run at the end. Fixed name tables turn text into enum values and
 * back, so their order is tied to the enums.
 */
#include "units/UnitLook.h"

#include "platform/JsonText.h"
#include "units/FaceArt.h"
#include "units/UnitEffects.h"
#include "units/UnitMotion.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
using nlohmann::json;

// The position of a name is the number of its enum value, in this table and the next:
// EnemyStateName indexes with the enum and ParseName casts the index back. Reordering either side
// alone would silently swap meanings.
const char* STATE_NAMES[] = {"Enemy", "Ally", "Angry", "Stun", "Neutral"};
const char* ANIMATION_NAMES[] = {"Idle",    "Attack",          "Madness_Walk", "Neutral",  "Normal_Walk",
                                 "Stunned", "Spin_Transition", "Sleep",        "Summoning"};
// The angry walk's name as look files spelled it once; still read.
const char* const OLD_MADNESS_WALK = "Madess_Walk";
const char* MESHES[] = {"sphere", "capsule", "box", "rounded", "cylinder", "cone", "torus"};
const char* VARIANTS[] = {"ground", "fly", "speaker", "summoner"};

constexpr double MAX_NUMBER = 1000.0;
constexpr int MAX_WHOLE = 1000;
// Far beyond any look (9 animations, 5 states, 7 parts); the rest of a longer list is not read.
constexpr size_t MAX_LIST = 64;

// Reads single fields. An absent key is no fault here and leaves out as it was, so the default set
// in the struct stands; a field that must be present is checked by the caller. A value of the
// wrong type or range is reported with its path and also leaves out alone. The problem list
// belongs to the caller and must outlive the reader.
class Reader {
public:
    Reader(std::vector<ContentProblem>& problems) : _problems(problems) {}

    void Fault(const std::string& field, const std::string& message) {
        _problems.push_back({field, message});
    }

    // How many entries of a list are read: at most MAX_LIST, with one line when there are more.
    size_t Count(const json& list, const char* key) {
        std::string problem;
        size_t count = JsonText::Capped(list.size(), MAX_LIST, &problem);
        if (!problem.empty()) Fault(key, problem);
        return count;
    }

    // Every number of a look lies within 1000 of 0; a whole-number field takes no fraction.
    void Number(const json& j, const char* key, const std::string& path, float& out) {
        if (!j.contains(key)) return;
        std::optional<float> v = JsonText::FloatWithin(j[key], MAX_NUMBER);
        if (!v) return Fault(path + key, "is not a number from -1000 to 1000");
        out = *v;
    }
    void Number(const json& j, const char* key, const std::string& path, int& out) {
        if (!j.contains(key)) return;
        // So 12 is taken, while 12.5 and 1001 are reported and the default stays.
        std::optional<int> v = JsonText::WholeWithin(j[key], -MAX_WHOLE, MAX_WHOLE);
        if (!v) return Fault(path + key, "is not a whole number from -1000 to 1000");
        out = *v;
    }

    void Text(const json& j, const char* key, const std::string& path, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) return Fault(path + key, "is not a text");
        out = j[key].get<std::string>();
    }

    void Flag(const json& j, const char* key, const std::string& path, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) return Fault(path + key, "is not true or false");
        out = j[key].get<bool>();
    }

    // True only when all N numbers were read. Range is tested while copying, so on false out may
    // be partly filled: [1, 2, 5000] writes 1 and 2 before it fails. Callers therefore pass a
    // scratch array and copy it only on true.
    template <int N> bool Floats(const json& j, const char* key, const std::string& path, float* out) {
        if (!j.contains(key)) return false;
        const json& a = j[key];
        if (!a.is_array() || a.size() != N ||
            !std::all_of(a.begin(), a.end(), [](const json& x) { return x.is_number(); })) {
            Fault(path + key, "is not a list of " + std::to_string(N) + " numbers");
            return false;
        }
        for (int i = 0; i < N; ++i) {
            std::optional<float> v = JsonText::FloatWithin(a[i], MAX_NUMBER);
            if (!v) {
                Fault(path + key, "holds a number beyond -1000 to 1000");
                return false;
            }
            out[i] = *v;
        }
        return true;
    }

    void Vector(const json& j, const char* key, const std::string& path, Vec3& out) {
        float v[3];
        if (Floats<3>(j, key, path, v)) out = Vec3(v[0], v[1], v[2]);
    }

    // The value must be a text of seven characters that starts with '#'. For "#ff8800" the scan
    // starts after the '#' and yields 0xff8800, which Hex turns into the colour.
    void Colour(const json& j, const char* key, const std::string& path, Color& out) {
        if (!j.contains(key)) return;
        unsigned rgb = 0;
        const json& c = j[key];
        if (!c.is_string() || c.get<std::string>().size() != 7 || c.get<std::string>()[0] != '#' ||
            std::sscanf(c.get<std::string>().c_str() + 1, "%6x", &rgb) != 1)
            return Fault(path + key, "is not a colour like \"#ff8800\"");
        out = MathUtil::Hex(rgb);
    }

    // An empty name means no effect and passes. An unknown one is reported and then cleared, so
    // the look ends up without an effect rather than with a name that has no template.
    void Effect(const json& j, const char* key, const std::string& path, std::string& out) {
        Text(j, key, path, out);
        if (!out.empty() && !UnitEffects::Knows(out)) {
            Fault(path + key, "names no effect: \"" + out + "\"");
            out.clear();
        }
    }

    // Unlike Effect, an empty name is checked as well, and an unknown one is reported but kept.
    // The check also runs when the key is absent, on whatever default out holds.
    void Face(const json& j, const char* key, const std::string& path, std::string& out) {
        Text(j, key, path, out);
        if (!FaceArt::Knows(out)) Fault(path + key, "names no face: \"" + out + "\"");
    }

private:
    std::vector<ContentProblem>& _problems;
};

// Casts the index of the match to the enum, which is right only while the enum counts from 0 in
// the order of the table.
template <class E, size_t N>
std::optional<E> ParseName(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

template <size_t N> bool Among(const char* const (&names)[N], const std::string& name) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// The path names the part itself, such as "parts[2]", and gets a dot for its fields, giving
// "parts[2].size". A value that is not an object yields one fault and a default part.
UnitLookPart ReadPart(Reader& r, const json& j, const std::string& path) {
    UnitLookPart part;
    if (!j.is_object()) {
        r.Fault(path, "is not an object");
        return part;
    }
    r.Text(j, "name", path + ".", part.name);
    r.Text(j, "mesh", path + ".", part.mesh);
    // Runs after the read and so also on the default "sphere", which passes; a mesh that is left
    // out is no fault.
    if (!Among(MESHES, part.mesh)) r.Fault(path + ".mesh", "names no mesh: \"" + part.mesh + "\"");
    r.Text(j, "role", path + ".", part.role);
    r.Vector(j, "size", path + ".", part.size);
    r.Vector(j, "at", path + ".", part.position);
    r.Vector(j, "rotation", path + ".", part.euler);
    r.Colour(j, "color", path + ".", part.color);
    r.Colour(j, "emission", path + ".", part.emission);
    return part;
}

// A missing list is reported here, and CheckComplete will then also name each state that has no
// record.
void ReadStates(Reader& r, const json& j, UnitLook& look) {
    if (!j.contains("states") || !j["states"].is_array())
        return r.Fault("states", "is missing or not a list");
    const size_t count = r.Count(j["states"], "states");
    for (size_t i = 0; i < count; ++i) {
        // An entry that is not an object is not singled out: contains() is false for every key on
        // it, so its name stays empty and it is reported as naming no state.
        const json& s = j["states"][i];
        std::string path = "states[" + std::to_string(i) + "].";
        UnitLookState st;
        std::string name, animation;
        r.Text(s, "state", path, name);
        auto state = ParseEnemyState(name);
        if (!state)
            r.Fault(path + "state", "names no state: \"" + name + "\"");
        else
            st.state = *state;
        // Reading goes on even when the state was unknown, so one pass shows all the faults of the
        // record.
        r.Number(s, "speed", path, st.speed);
        r.Face(s, "face", path, st.face);
        r.Colour(s, "color", path, st.color);
        r.Colour(s, "emission", path, st.emission);
        r.Text(s, "animation", path, animation);
        auto anim = ParseEnemyAnimation(animation);
        if (!anim)
            r.Fault(path + "animation", "names no animation: \"" + animation + "\"");
        else
            st.animation = *anim;
        r.Effect(s, "vfx", path, st.vfx);
        // A record with an unknown state is dropped. Kept, it would carry the default state,
        // Enemy, and FindState could hand it out for that state. An unknown animation does not
        // drop the record; it falls back to Idle.
        if (state) look.states.push_back(st);
    }
}

void ReadAnimations(Reader& r, const json& j, UnitLook& look) {
    if (!j.contains("animations") || !j["animations"].is_array())
        return r.Fault("animations", "is missing or not a list");
    const size_t count = r.Count(j["animations"], "animations");
    for (size_t i = 0; i < count; ++i) {
        const json& a = j["animations"][i];
        std::string path = "animations[" + std::to_string(i) + "].";
        UnitLookAnimation anim;
        std::string name;
        r.Text(a, "name", path, name);
        auto which = ParseEnemyAnimation(name);
        if (!which)
            r.Fault(path + "name", "names no animation: \"" + name + "\"");
        else
            anim.name = *which;
        r.Text(a, "clip", path, anim.clip);
        // The clip has no default, so an absent key and an empty text are caught by the same test.
        if (anim.clip.empty()) r.Fault(path + "clip", "is missing");
        r.Text(a, "motion", path, anim.motion);
        if (!UnitMotion::Knows(anim.motion))
            r.Fault(path + "motion", "names no motion: \"" + anim.motion + "\"");
        r.Number(a, "length", path, anim.length);
        if (anim.length <= 0.0f) r.Fault(path + "length", "is not above 0");
        r.Flag(a, "loop", path, anim.loop);
        // Only an unknown name drops the record. One with a faulty clip, motion or length is kept,
        // so CheckComplete does not report the same animation again as missing.
        if (which) look.animations.push_back(anim);
    }
}

// Values that would stall or break play: a negative speed walks backwards, a zero interval summons every
// tick, a zero collider or mass breaks the physics.
void CheckRanges(Reader& r, const UnitLook& look) {
    // These checks only report and leave the value as read. The struct's defaults all lie in
    // range, so a field the file leaves out never fails here.
    if (look.speed < 0.0f) r.Fault("speed", "must not be negative");
    if (look.rotateSpeed < 0.0f) r.Fault("rotateSpeed", "must not be negative");
    if (look.damageAttack < 0) r.Fault("damageAttack", "must not be negative");
    if (look.mass <= 0.0f) r.Fault("mass", "must be above 0");
    if (look.colliderRadius <= 0.0f) r.Fault("collider.radius", "must be above 0");
    if (look.colliderHeight <= 0.0f) r.Fault("collider.height", "must be above 0");
    if (look.faceRadius <= 0.0f) r.Fault("face.radius", "must be above 0");
    if (look.timeBtwSummon <= 0.0f) r.Fault("summon.timeBtwSummon", "must be above 0");
    for (size_t i = 0; i < look.states.size(); ++i)
        if (look.states[i].speed < 0.0f)
            r.Fault("states[" + std::to_string(i) + "].speed", "must not be negative");
}

// Every state and every animation a unit can be asked for needs its record.
void CheckComplete(Reader& r, const UnitLook& look) {
    for (EnemyStateEnum s : EnumValues<EnemyStateEnum>::values)
        if (!look.FindState(s)) r.Fault("states", std::string("has no record for ") + EnemyStateName(s));
    // Needs a clip only for animations that some state plays, and reports once per state: two
    // states that play the same missing clip give two lines, each naming its state.
    for (const UnitLookState& s : look.states)
        if (!look.FindAnimation(s.animation))
            r.Fault("animations", std::string("has no clip for ") + EnemyAnimationName(s.animation) +
                                      ", which state " + EnemyStateName(s.state) + " plays");
    // These four are needed whatever the states play, so a clip missing here may already have been
    // reported above for a state.
    for (EnemyAnimationEnum a : {EnemyAnimationEnum::Idle, EnemyAnimationEnum::Attack,
                                 EnemyAnimationEnum::Spin_Transition, EnemyAnimationEnum::Sleep})
        if (!look.FindAnimation(a))
            r.Fault("animations", std::string("has no clip for ") + EnemyAnimationName(a));
    if (look.variant == "summoner" && !look.FindAnimation(EnemyAnimationEnum::Summoning))
        r.Fault("animations", "has no clip for Summoning, which a summoner plays");
}
} // namespace

// Indexes the table without a bounds check, so the value must be one of the enum's own. The text
// is a literal and stays valid for the whole run.
const char* EnemyStateName(EnemyStateEnum state) {
    return STATE_NAMES[static_cast<int>(state)];
}
const char* EnemyAnimationName(EnemyAnimationEnum animation) {
    return ANIMATION_NAMES[static_cast<int>(animation)];
}

std::optional<EnemyStateEnum> ParseEnemyState(const std::string& name) {
    return ParseName<EnemyStateEnum>(STATE_NAMES, name);
}

std::optional<EnemyAnimationEnum> ParseEnemyAnimation(const std::string& name) {
    // Tested before the table, which holds only the newer spelling, so files with either one load.
    if (name == OLD_MADNESS_WALK) return EnemyAnimationEnum::Madess_Walk;
    return ParseName<EnemyAnimationEnum>(ANIMATION_NAMES, name);
}

// Points into the states vector, so the result is good only while the look lives and its list is
// unchanged. With duplicate records the later ones are never reached.
const UnitLookState* UnitLook::FindState(EnemyStateEnum state) const {
    for (const UnitLookState& s : states)
        if (s.state == state) return &s;
    return nullptr;
}

const UnitLookAnimation* UnitLook::FindAnimation(EnemyAnimationEnum name) const {
    for (const UnitLookAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Always returns a look, even a faulty one; the caller judges it by whether problems grew. Faults
// are appended, and those already in the list are kept.
UnitLook UnitLook::FromJson(const std::string& name, const json& j, std::vector<ContentProblem>& problems) {
    Reader r(problems);
    UnitLook look;
    look.name = name;
    if (!j.is_object()) {
        r.Fault("", "is not an object");
        // Leaves before the checks for missing records, so a file that is not an object gives one
        // line and not one per absent field.
        return look;
    }
    r.Text(j, "variant", "", look.variant);
    if (!Among(VARIANTS, look.variant)) r.Fault("variant", "names no variant: \"" + look.variant + "\"");
    if (j.contains("body"))
        look.body = ReadPart(r, j["body"], "body");
    else
        r.Fault("body", "is missing");
    if (j.contains("parts")) {
        if (!j["parts"].is_array())
            r.Fault("parts", "is not a list");
        else
            for (size_t i = 0, count = r.Count(j["parts"], "parts"); i < count; ++i)
                look.parts.push_back(ReadPart(r, j["parts"][i], "parts[" + std::to_string(i) + "]"));
    }
    if (j.contains("face") && j["face"].is_object()) {
        const json& f = j["face"];
        r.Vector(f, "at", "face.", look.facePosition);
        r.Number(f, "radius", "face.", look.faceRadius);
        // Scratch space: faceSize changes only if both numbers are good.
        float size[2];
        if (r.Floats<2>(f, "size", "face.", size)) look.faceSize = Vec2(size[0], size[1]);
    } else {
        r.Fault("face", "is missing or not an object");
    }
    r.Vector(j, "vfxHolder", "", look.vfxHolder);
    // Optional, unlike the face: without it the default radius 0.5, height 1 and center (0, 0.5,
    // 0) stand and nothing is reported.
    if (j.contains("collider") && j["collider"].is_object()) {
        const json& c = j["collider"];
        r.Number(c, "radius", "collider.", look.colliderRadius);
        r.Number(c, "height", "collider.", look.colliderHeight);
        r.Vector(c, "center", "collider.", look.colliderCenter);
    }
    r.Number(j, "mass", "", look.mass);
    r.Number(j, "speed", "", look.speed);
    r.Number(j, "rotateSpeed", "", look.rotateSpeed);
    // Reported and set to 0 at once; CheckRanges then sees 0, which it accepts, so the fault gives
    // one line and the look holds no negative turn speed.
    if (look.rotateSpeed < 0.0f) {
        r.Fault("rotateSpeed", "must not be below 0");
        look.rotateSpeed = 0.0f;
    }
    r.Number(j, "damageAttack", "", look.damageAttack);
    ReadStates(r, j, look);
    if (j.contains("sleep") && j["sleep"].is_object()) {
        const json& s = j["sleep"];
        r.Face(s, "face", "sleep.", look.sleepFace);
        r.Colour(s, "color", "sleep.", look.sleepColor);
        r.Colour(s, "emission", "sleep.", look.sleepEmission);
        r.Effect(s, "vfx", "sleep.", look.sleepVfx);
    } else {
        r.Fault("sleep", "is missing or not an object");
    }
    ReadAnimations(r, j, look);
    // May be left out; the look then has no death effect.
    r.Effect(j, "death", "", look.death);
    if (j.contains("summon") && j["summon"].is_object()) {
        const json& s = j["summon"];
        r.Text(s, "unit", "summon.", look.summonUnit);
        r.Effect(s, "vfx", "summon.", look.summonVfx);
        r.Number(s, "timeBtwSummon", "summon.", look.timeBtwSummon);
    }
    // Looks at the result and not the key, so a missing summon block, a missing unit and an empty
    // text all end here. Other variants may leave the block out.
    if (look.variant == "summoner" && look.summonUnit.empty())
        r.Fault("summon.unit", "is missing for a summoner");
    // Whether soundWaves holds a value tells if the file named the key at all. A faulty list is
    // reported and still sets it, at (0, 0, 0), because Vector leaves waves untouched.
    Vec3 waves(0.0f);
    if (j.contains("soundWaves")) {
        r.Vector(j, "soundWaves", "", waves);
        look.soundWaves = waves;
    }
    // Both checks come last because they read the finished states, animations and variant.
    CheckRanges(r, look);
    CheckComplete(r, look);
    return look;
}
