/*
 * Keeps a list of the cameras that exist and converts between world points and pixels. Matrices
 * are rebuilt on each call from the object's pose, the camera's fields and the screen size, so
 * none can go stale. ScreenPointToRay inverts the same view-projection that WorldToScreenPoint
 * applies, and ScreenToWorldPoint picks a depth along that ray.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace {
// Built on first use, so a camera constructed during static initialisation still finds it. The
// pointers do not own their cameras.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Vec2 PixelToNdc(const Vec2& pixel) {
    return Vec2(pixel.x / Screen::Width() * 2.0f - 1.0f, pixel.y / Screen::Height() * 2.0f - 1.0f);
}
} // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Among enabled cameras the earliest constructed one with the tag wins, else the earliest of them;
// null when none is enabled.
Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Object().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Mat4 Camera::ViewMatrix() const {
    const GameObject& o = Object();
    Mat4 world = glm::translate(Mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    // Our world is left-handed (+z forward); the projection expects the camera to look down -z.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// Widens the vertical angle on narrow screens: a minimum of 60 degrees at aspect 0.5 gives 2 *
// atan(0.577 / 0.5), about 98 degrees.
float Camera::VerticalFieldOfView() const {
    if (minHorizontalFieldOfView <= 0.0f) return fieldOfView;
    const float halfWidth = std::tan(minHorizontalFieldOfView * 0.5f * MathUtil::DEG2RAD);
    const float fromWidth = 2.0f * std::atan(halfWidth / std::max(Aspect(), 0.01f)) * MathUtil::RAD2DEG;
    return std::max(fieldOfView, fromWidth);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(VerticalFieldOfView() * MathUtil::DEG2RAD, Aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::ViewProjection() const {
    return ProjectionMatrix() * ViewMatrix();
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = ProjectionMatrix() * view;
    // w is 0 for a point level with the camera, where the division would fail.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    Vec2 ndc(clip.x / w, clip.y / w);
    return Vec3((ndc.x * 0.5f + 0.5f) * Screen::Width(), (ndc.y * 0.5f + 0.5f) * Screen::Height(), -view.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Ray ray = ScreenPointToRay(Vec2(screen.x, screen.y));
    // The ray is not along forward off-centre: scale so the point lies at depth z.
    float along = glm::dot(ray.direction, Object().Forward());
    // A ray 60 degrees off forward has along = 0.5, so depth 10 lies 20 units out.
    return Object().Position() + ray.direction * (screen.z / std::max(along, 1e-6f));
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    Vec2 ndc = PixelToNdc(pixel);
    Mat4 inv = glm::inverse(ViewProjection());
    Vec4 nearPoint = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inv * Vec4(ndc, 1.0f, 1.0f);
    Vec3 a = Vec3(nearPoint) / nearPoint.w;
    Vec3 b = Vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}
