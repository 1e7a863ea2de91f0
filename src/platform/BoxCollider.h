/*
 * A box collider; resizing it has the physics shape rebuilt before the next query or step.
 */
#pragma once
#include "platform/Collider.h"

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(const Vec3& size) : Collider(Shape::Box), _size(size) {}

    // Full edge lengths in local units.
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) {
        _size = size;
        ShapeChanged();
    }

private:
    // A unit cube unless a size is given.
    Vec3 _size{1.0f};
};
