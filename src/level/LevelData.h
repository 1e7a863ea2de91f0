#pragma once
// A level as its file describes it (content/levels/*.json; the format is in content/levels/FORMAT.md),
// and the arena's file, which shares the scenery, sky and player parts.
#include "level/UnitSpawn.h"
#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// A fault found while reading a content file: the field (a path such as "units[2].room") and what is wrong.
struct ContentProblem {
    std::string field;
    std::string message;
};

// The largest a level may be: beyond these the world would not fit in memory or in a frame. The loader
// holds a number at its bound (a list at its first entries) and reports it, so the checker names it too.
struct LevelLimits {
    static constexpr int MAX_ROOMS = 20;
    static constexpr size_t MAX_UNITS = 100;
    static constexpr size_t MAX_SCENERY = 500;
    static constexpr size_t MAX_PATH_POINTS = 100;
    static constexpr int MAX_POWER_PRESSES = 99;
    static constexpr float MAX_NUMBER = 1000.0f;    // any position, angle, speed or scale
    static constexpr float MAX_PIECE_SIZE = 200.0f; // a scenery piece along any axis
};

struct PathPointData {
    Vec3 position{0.0f};
    bool stop = false;
};

enum class SceneryKind { Floor, Wall, Fence, Prop };

struct SceneryPiece {
    SceneryKind kind = SceneryKind::Prop;
    std::string shape =
        "box"; // props: box, rounded, sphere, cylinder, cone, capsule, torus, tree, bush, rock
    Vec3 position{0.0f};
    Vec3 size{1.0f};
    float yaw = 0.0f;
    Color color{1.0f};
};

struct SkyData {
    Color top{0.55f, 0.80f, 1.0f, 1.0f};
    Color bottom{1.0f, 0.90f, 0.95f, 1.0f};
    float rotateSpeed = 5.0f;
};

struct LevelData {
    std::string name;
    int rooms = 1;
    int powerButtonCount = 3;
    bool haveBoss = false;
    float playerYaw = 0.0f; // the way the player faces at the first path point
    std::vector<PathPointData> path;
    std::vector<UnitSpawn> units;
    std::optional<UnitSpawn> boss;
    std::vector<SceneryPiece> scenery;
    SkyData sky;
    Color light{1.0f, 0.97f, 0.92f, 1.0f};
    // Arena only: where the player stands and the three bosses, middle, left, right.
    Vec3 spawn{0.0f};
    std::vector<UnitSpawn> bosses;

    // Reads what is sound; every fault of shape lands in problems and the field keeps its default.
    static LevelData FromJson(const nlohmann::json& json, std::vector<ContentProblem>& problems);
    // Reads and parses a file; a missing or unparsable file gives none with one problem.
    static std::optional<LevelData> Load(const std::string& path, std::vector<ContentProblem>& problems);
};

// Names used in level files.
const char* UnitVariantName(UnitVariant variant);
std::optional<UnitVariant> ParseUnitVariant(const std::string& name);
const char* UnitStateName(int state);
// An EnemyStateEnum value, or -1.
int ParseUnitState(const std::string& name);
