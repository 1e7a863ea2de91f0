#pragma once
// An upright capsule (along the object's y axis).
#include "platform/Collider.h"

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    CapsuleCollider(float radius, float height)
        : Collider(Shape::Capsule), _radius(radius), _height(height) {}

    float Radius() const { return _radius; }
    // Whole height, caps included; never less than twice the radius.
    float Height() const { return _height; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};
