#pragma once
// The look of a level or the arena: floor, walls, fences and props from its file, the turning sky and
// the light.
class GameObject;
struct LevelData;

class LevelScenery {
public:
    // Adds "Scenery" and "Sky" below root, and the Background that turns the sky.
    static void Build(GameObject& root, const LevelData& level);
};
