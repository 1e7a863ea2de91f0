#pragma once
// Arrows at the edge of the view, one for each hostile unit of the room the player is in that the view
// does not show, pointing the way to turn (a unit behind the player is pointed at from the nearer side).
// They hang just in front of the eye, so they turn with it; a few are made once and reused.
#include "platform/Component.h"
#include "platform/Math.h"

#include <array>

class Camera;
class Enemy;
class GameObject;
class LevelController;

class ThreatArrows : public Component {
public:
    static constexpr int MAX_ARROWS = 6;
    // How far in front of the eye the arrows hang (metres), and their margin from the screen's edges
    // (a share of the width).
    static constexpr float DISTANCE = 0.6f;
    static constexpr float MARGIN = 0.07f;

    // Makes the arrows (children of this camera's object), hidden.
    void Build();
    int Shown() const { return _shown; }
    GameObject* Arrow(int i) const { return _arrows[i]; }
    // For checks: the unit arrow i points at while it is shown.
    Enemy* PointsAt(int i) const { return _targets[i]; }

protected:
    void LateUpdate() override;

private:
    static LevelController* CurrentLevel();
    // True and the arrow placed when the unit is out of the view.
    bool Place(GameObject& arrow, const Camera& camera, const Enemy& unit) const;

    std::array<GameObject*, MAX_ARROWS> _arrows{};
    std::array<Enemy*, MAX_ARROWS> _targets{};
    int _shown = 0;
};
