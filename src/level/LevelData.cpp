/*
 * Turns a level's JSON into a LevelData and maps the names used in level files to their values and
 * back. Load reads and parses the text, then FromJson walks the top object with a Reader, and
 * nested objects get Readers of their own with a longer path. They all append to one shared list
 * of problems, and reading goes on after a fault with a default or a corrected value. A returned
 * level can therefore still have faults: the caller has to look at the list as well.
 */
#include "level/LevelData.h"

#include "platform/Files.h"
#include "platform/JsonText.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
using Json = nlohmann::json;

// The position of a name is its UnitVariant value, since the lookups below cast between the two.
// Reordering one side without the other changes what level files mean.
constexpr std::array<const char*, 5> VARIANT_NAMES{"ground", "fly", "speaker", "summoner", "boss"};
// States travel as plain ints, again by position: "Enemy" is 0, which is also what ReadUnit falls
// back to.
constexpr std::array<const char*, 5> STATE_NAMES{"Enemy", "Ally", "Angry", "Stun", "Neutral"};
// Must follow the order of SceneryKind: "fence" is found at 2 and cast to SceneryKind::Fence.
constexpr std::array<const char*, 4> SCENERY_NAMES{"floor", "wall", "fence", "prop"};

// Reads the fields of one JSON object; a field of the wrong shape is reported and left as it was.
class Reader {
public:
    // Holds references to the JSON and the problem list, so both must outlive the Reader; only the
    // path is its own.
    Reader(const Json& json, std::string path, std::vector<ContentProblem>& problems)
        : _json(json), _path(std::move(path)), _problems(problems) {}

    // Guards each lookup below: indexing a const JSON object with a key it lacks is undefined in
    // this library. A value that is no object simply has no fields.
    bool Has(const char* key) const { return _json.is_object() && _json.contains(key); }
    // With the path "units[2]" the key "room" gives "units[2].room"; at the top level the path is
    // empty and the key stands alone.
    std::string Field(const char* key) const { return _path.empty() ? key : _path + "." + key; }
    void Problem(const std::string& field, const std::string& message) const {
        _problems.push_back({field, message});
    }

    // An absent field is no fault and leaves out at the caller's default, a pattern the other
    // field readers share.
    void Int(const char* key, int& out) const {
        if (!Has(key)) return;
        if (auto v = JsonText::WholeWithin(_json[key], INT32_MIN, INT32_MAX))
            out = *v;
        else
            Problem(Field(key), "must be a whole number");
    }
    // A whole number held at highest when above it.
    void IntAtMost(const char* key, int highest, int& out) const {
        // A malformed value leaves the default in out, which then goes through the same bound.
        // Only the upper end is held: 25 rooms become 20 with a problem, while a zero or negative
        // number passes as read.
        Int(key, out);
        if (out <= highest) return;
        Problem(Field(key), "is " + std::to_string(out) + ", more than " + std::to_string(highest));
        out = highest;
    }
    void Float(const char* key, float& out) const {
        if (!Has(key)) return;
        if (auto v = JsonText::FloatWithin(_json[key], LevelLimits::MAX_NUMBER))
            out = *v;
        else
            Problem(Field(key), "must be a number from -1000 to 1000");
    }
    void Bool(const char* key, bool& out) const {
        if (!Has(key)) return;
        if (_json[key].is_boolean())
            out = _json[key].get<bool>();
        else
            Problem(Field(key), "must be true or false");
    }
    void String(const char* key, std::string& out) const {
        if (!Has(key)) return;
        if (_json[key].is_string())
            out = _json[key].get<std::string>();
        else
            Problem(Field(key), "must be a text");
    }
    // [x, y, z]
    void Vector(const char* key, Vec3& out) const {
        if (!Has(key)) return;
        const Json& v = _json[key];
        const float limit = LevelLimits::MAX_NUMBER;
        // All or nothing: one bad entry, or a list of another length, leaves the whole vector as
        // it was.
        if (v.is_array() && v.size() == 3 && JsonText::FloatWithin(v[0], limit) &&
            JsonText::FloatWithin(v[1], limit) && JsonText::FloatWithin(v[2], limit))
            out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        else
            Problem(Field(key), "must be three numbers [x, y, z] from -1000 to 1000");
    }
    // A list of at most limit entries: only the first ones are read.
    size_t Count(const char* key, const Json& list, size_t limit) const {
        // The result is the caller's loop bound, so 120 units against a limit of 100 give one
        // problem and 100 units read.
        if (list.size() <= limit) return list.size();
        Problem(Field(key), "has " + std::to_string(list.size()) + " entries, more than " + std::to_string(limit) +
                                ": only the first are read");
        return limit;
    }
    // "#rrggbb"
    void Colour(const char* key, Color& out) const {
        if (!Has(key)) return;
        const Json& v = _json[key];
        unsigned rgb = 0;
        int used = 0;
        // The %n stores how many characters were matched, and it must reach all 7: "#12zzzz" has
        // the right length but matching stops after 3, so it is refused. "#ff8000" gives red 1,
        // green 128/255 (about 0.5) and blue 0; alpha is fixed at 1.
        if (v.is_string() && v.get<std::string>().size() == 7 &&
            std::sscanf(v.get<std::string>().c_str(), "#%6x%n", &rgb, &used) == 1 && used == 7)
            out = Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                        1.0f);
        else
            Problem(Field(key), "must be a colour \"#rrggbb\"");
    }
    // The array at key, or null (reported unless absent and optional).
    const Json* Array(const char* key, bool required) const {
        if (!Has(key)) {
            if (required) Problem(Field(key), "is missing");
            return nullptr;
        }
        // The pointer leads into the parsed document and is good only as long as that lives. A
        // null here is reported, unlike in Object below.
        if (_json[key].is_array()) return &_json[key];
        Problem(Field(key), "must be a list");
        return nullptr;
    }
    const Json* Object(const char* key) const {
        // A null counts as absent, so "boss": null means the same as leaving the boss out.
        if (!Has(key) || _json[key].is_null()) return nullptr;
        if (_json[key].is_object()) return &_json[key];
        Problem(Field(key), "must be an object");
        return nullptr;
    }
    // Counts from 0 as the JSON list does: "units[2]" is the third unit.
    std::string Item(const char* key, size_t i) const { return Field(key) + "[" + std::to_string(i) + "]"; }

private:
    const Json& _json;
    std::string _path;
    std::vector<ContentProblem>& _problems;
};

// The match is exact, including case: "fly" in the variant table gives 1, "Fly" gives -1.
template <size_t N> int IndexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// Returns a unit even for a faulty entry, so positions in the resulting list still match those in
// the file, and later messages can name "units[i]". With boss set, the variant is fixed and
// variant, room, state and asleep are not read from the file.
UnitSpawn ReadUnit(const Json& json, const std::string& path, std::vector<ContentProblem>& problems,
                   bool boss) {
    UnitSpawn unit;
    if (boss) unit.variant = UnitVariant::Boss;
    if (!json.is_object()) {
        problems.push_back({path, "must be an object"});
        return unit;
    }
    Reader r(json, path, problems);
    if (!boss) {
        // The default goes through the same parsing as a written name, so an absent variant is a
        // ground unit without a problem.
        std::string variant = "ground";
        r.String("variant", variant);
        auto parsed = ParseUnitVariant(variant);
        // "boss" is a known variant name but is refused in the units list: bosses come from the
        // fields "boss" and "bosses". A refused name leaves UnitSpawn's own default.
        if (parsed && *parsed != UnitVariant::Boss)
            unit.variant = *parsed;
        else
            r.Problem(r.Field("variant"), "\"" + variant + "\" is not ground, fly, speaker or summoner");
        r.Int("room", unit.room);
        std::string state = "Enemy";
        r.String("state", state);
        unit.state = ParseUnitState(state);
        if (unit.state < 0) {
            r.Problem(r.Field("state"), "\"" + state + "\" is not Enemy, Ally, Angry, Stun or Neutral");
            // Puts the -1 of an unknown name back to Enemy, so the unit always leaves here with a
            // state that has a name.
            unit.state = 0;
        }
        r.Bool("asleep", unit.asleep);
    }
    r.String("look", unit.look);
    r.Vector("at", unit.position);
    r.Float("yaw", unit.yaw);
    r.Float("scale", unit.scale);
    r.Float("speed", unit.speed);
    r.Bool("lookFor", unit.lookFor);
    // Checked after reading, as Float lets zero and negative numbers through; the unit falls back
    // to its natural size.
    if (unit.scale <= 0.0f) {
        r.Problem(r.Field("scale"), "must be above 0");
        unit.scale = 1.0f;
    }
    // Copied as raw JSON, without looking inside, so faults within the settings are not reported
    // here.
    if (const Json* settings = r.Object("settings")) unit.settings = *settings;
    return unit;
}

SceneryPiece ReadPiece(const Json& json, const std::string& path, std::vector<ContentProblem>& problems) {
    SceneryPiece piece;
    if (!json.is_object()) {
        problems.push_back({path, "must be an object"});
        return piece;
    }
    Reader r(json, path, problems);
    // As with a unit's variant, the default is looked up like a written name, so a piece without a
    // kind is a prop.
    std::string kind = "prop";
    r.String("kind", kind);
    int k = IndexOf(SCENERY_NAMES, kind);
    if (k >= 0)
        piece.kind = static_cast<SceneryKind>(k);
    else
        r.Problem(r.Field("kind"), "\"" + kind + "\" is not floor, wall, fence or prop");
    r.String("shape", piece.shape);
    r.Vector("at", piece.position);
    r.Vector("size", piece.size);
    const float most = LevelLimits::MAX_PIECE_SIZE;
    // The absolute value catches large negative sizes too. A size of [250, 1, -300] gives one
    // problem and is held at [200, 1, -200].
    if (std::fabs(piece.size.x) > most || std::fabs(piece.size.y) > most || std::fabs(piece.size.z) > most) {
        r.Problem(r.Field("size"), "must be at most 200 along every axis");
        piece.size = glm::clamp(piece.size, Vec3(-most), Vec3(most));
    }
    r.Float("yaw", piece.yaw);
    r.Colour("color", piece.color);
    return piece;
}

void ReadSky(const Reader& r, SkyData& sky, std::vector<ContentProblem>& problems) {
    const Json* json = r.Object("sky");
    if (!json) return;
    // Carries "sky" as its path, so a bad colour is reported as "sky.top".
    Reader s(*json, r.Field("sky"), problems);
    s.Colour("top", sky.top);
    s.Colour("bottom", sky.bottom);
    s.Float("rotateSpeed", sky.rotateSpeed);
}
} // namespace

// Every field is optional at this stage: an empty object gives a level of defaults with no
// problems. A top value that is no object gives the same level with one problem.
LevelData LevelData::FromJson(const Json& json, std::vector<ContentProblem>& problems) {
    LevelData level;
    if (!json.is_object()) {
        problems.push_back({"(file)", "must be a JSON object"});
        return level;
    }
    Reader r(json, "", problems);
    r.String("name", level.name);
    r.IntAtMost("rooms", LevelLimits::MAX_ROOMS, level.rooms);
    r.IntAtMost("powerButtonCount", LevelLimits::MAX_POWER_PRESSES, level.powerButtonCount);
    r.Bool("haveBoss", level.haveBoss);
    ReadSky(r, level.sky, problems);
    r.Colour("light", level.light);
    if (const Json* player = r.Object("player"))
        Reader(*player, "player", problems).Float("yaw", level.playerYaw);
    if (const Json* path = r.Array("path", false)) {
        for (size_t i = 0, n = r.Count("path", *path, LevelLimits::MAX_PATH_POINTS); i < n; ++i) {
            const Json& p = (*path)[i];
            PathPointData point;
            if (!p.is_object()) {
                problems.push_back({r.Item("path", i), "must be an object"});
                // A point that is no object is dropped, unlike a faulty unit, so the points after
                // it sit at a lower position in level.path than in the file.
                continue;
            }
            Reader pr(p, r.Item("path", i), problems);
            // Vector is silent about an absent field, so the missing position is reported here.
            // The point is still added, at the origin.
            if (!pr.Has("at")) pr.Problem(pr.Field("at"), "is missing");
            pr.Vector("at", point.position);
            pr.Bool("stop", point.stop);
            level.path.push_back(point);
        }
    }
    if (const Json* units = r.Array("units", false))
        for (size_t i = 0, n = r.Count("units", *units, LevelLimits::MAX_UNITS); i < n; ++i)
            level.units.push_back(ReadUnit((*units)[i], r.Item("units", i), problems, false));
    // Stays empty when the field is absent, null or of the wrong shape, so a set boss means the
    // file held an object for it.
    if (const Json* boss = r.Object("boss")) level.boss = ReadUnit(*boss, "boss", problems, true);
    if (const Json* bosses = r.Array("bosses", false))
        for (size_t i = 0, n = r.Count("bosses", *bosses, LevelLimits::MAX_UNITS); i < n; ++i)
            level.bosses.push_back(ReadUnit((*bosses)[i], r.Item("bosses", i), problems, true));
    if (const Json* scenery = r.Array("scenery", false))
        for (size_t i = 0, n = r.Count("scenery", *scenery, LevelLimits::MAX_SCENERY); i < n; ++i)
            level.scenery.push_back(ReadPiece((*scenery)[i], r.Item("scenery", i), problems));
    r.Vector("spawn", level.spawn);
    return level;
}

std::optional<LevelData> LevelData::Load(const std::string& path, std::vector<ContentProblem>& problems) {
    auto text = Files::ReadText(path);
    if (!text) {
        problems.push_back({"(file)", "cannot be read"});
        return std::nullopt;
    }
    Json json = JsonText::ParseOrDiscarded(*text);
    // A failed parse arrives as the library's discarded value, not as an exception. It has to be
    // caught before FromJson, which would report it as a missing object.
    if (json.is_discarded()) {
        problems.push_back({"(file)", "is not valid JSON"});
        return std::nullopt;
    }
    return FromJson(json, problems);
}

const char* UnitVariantName(UnitVariant variant) {
    // The index is not checked, so the variant must be one of the five named ones.
    return VARIANT_NAMES[static_cast<size_t>(variant)];
}

std::optional<UnitVariant> ParseUnitVariant(const std::string& name) {
    int i = IndexOf(VARIANT_NAMES, name);
    if (i < 0) return std::nullopt;
    return static_cast<UnitVariant>(i);
}

const char* UnitStateName(int state) {
    // States are plain ints and may hold anything, so a number outside the table gives "?" instead
    // of a read past its end.
    return state >= 0 && state < static_cast<int>(STATE_NAMES.size()) ? STATE_NAMES[state] : "?";
}

int ParseUnitState(const std::string& name) {
    return IndexOf(STATE_NAMES, name);
}
