#pragma once
// Marks where the remote's ray meets something: a flat ring on the floor or wall it points at, and a
// sight (a ring with four ticks, always turned to the player) on the unit it has as its target. The two
// differ in shape, so the marker reads without its colour. It keeps a constant size on screen.
#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class RemoteController;

class AimMarker : public Component {
public:
    enum class Shows { Nothing, Surface, Target };

    // The marker's size: its ring's radius per metre from the eye.
    static constexpr float SIZE_PER_METRE = 0.026f;
    // The sight sits this far out of the unit towards the eye, so the unit's body never hides it.
    static constexpr float SIGHT_LIFT = 0.45f;
    // The layers the ring may lie on (the floor, walls and props of the room).
    static constexpr int SURFACE_MASK = 1 << 0;

    // Builds the ring and the sight in the scene and a marker on the remote that follows its ray.
    static AimMarker* Build(RemoteController& remote);
    // Scene wiring: the remote whose ray it follows, the ring and the sight (both world objects).
    void Configure(RemoteController* remote, GameObject* ring, GameObject* sight);

    Shows Showing() const { return _showing; }
    GameObject* Ring() const { return _ring; }
    GameObject* Sight() const { return _sight; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Show(Shows what);
    float SizeAt(const Vec3& point) const;

    RemoteController* _remote = nullptr;
    GameObject* _ring = nullptr;
    GameObject* _sight = nullptr;
    Shows _showing = Shows::Nothing;
};
