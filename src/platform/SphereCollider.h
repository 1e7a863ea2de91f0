/*
 * A collider fixed to the sphere shape when constructed; changing its radius afterwards also calls
 * ShapeChanged, which a direct write would skip.
 */
#pragma once
#include "platform/Collider.h"

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius) : Collider(Shape::Sphere), _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

private:
    float _radius = 0.5f;
};
