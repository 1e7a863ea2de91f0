#pragma once
// A perspective camera on its object (the player's camera is a child of the player). Looks along the
// object's +z with +y up; screen points are pixels with the origin at the bottom-left.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ray.h"

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object, preferring one tagged "MainCamera"; none if there is
    // none.
    static Camera* Main();

    float fieldOfView = 60.0f; // vertical, degrees
    // When above 0: the view is at least this wide (degrees), so a narrow screen sees more height
    // instead of less width.
    float minHorizontalFieldOfView = 0.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;

    // Width over height of the screen.
    float Aspect() const;
    // The vertical field of view the projection uses at the current screen size (degrees).
    float VerticalFieldOfView() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const;
    // Pixels (origin bottom-left) and, in z, the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The point at distance z in front of the camera under pixel (x, y).
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // The ray from the near plane through a pixel, for picking.
    Ray ScreenPointToRay(const Vec2& pixel) const;
};
