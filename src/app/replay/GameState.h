#pragma once
// What a replay compares: the game's state at one frame as named numbers (the level or arena, each
// unit's position, rotation, state and scale, the player, the remote's target and presses left, the
// score, the random generator), and one hash of them all.
#include <cstdint>
#include <string>
#include <vector>

class Scene;

struct StateField {
    std::string name;
    double value = 0.0;
};

class GameState {
public:
    // Reads the state of the scene as it stands.
    static GameState Capture(const Scene& scene);

    const std::vector<StateField>& Fields() const { return _fields; }
    void Add(std::string name, double value);
    // FNV-1a over every name and the bits of every value.
    uint64_t Hash() const;
    // One line per field that differs (by name; a field only one side has counts too), at most `limit`.
    static std::vector<std::string> Diff(const GameState& recorded, const GameState& replayed, size_t limit);

private:
    std::vector<StateField> _fields;
};
