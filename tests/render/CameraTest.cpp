/*
 * Checks the camera's mapping between world and screen in both directions, and which camera counts
 * as the main one. The fixture hangs the camera on a player object, so its view depends on the
 * parent's position and turn as well as its own. Projected points carry pixels in x and y and the
 * depth in z, and that same triple can be turned back into the world point.
 */
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {
class CameraTest : public EngineTest {
protected:
    CameraTest() {
        Screen::SetSize(540, 960);
        _player = GetScene().CreateObject("Player");
        _player->SetPosition(Vec3(2, 0, -3));
        // As a child at height 1.5 of a player at (2, 0, -3), the eye is at (2, 1.5, -3) in the
        // world.
        GameObject* eye = GetScene().CreateObject("Camera", _player);
        eye->SetLocalPosition(Vec3(0, 1.5f, 0));
        _camera = eye->AddComponent<Camera>();
    }
    GameObject* _player;
    Camera* _camera;
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST_F(CameraTest, WorldAxesLandOnScreenTheWayTheGameExpects) {
    const Vec3 eye(2, 1.5f, -3);
    struct Case {
        Vec3 offset;
        float minX, maxX, minY, maxY; // fractions of the screen
    };
    // The same sideways or upward step of 1 takes a larger share of the 540 pixel width than of
    // the 960 pixel height, hence the wider bound for x.
    const Case cases[] = {
        {Vec3(0, 0, 5), 0.499f, 0.501f, 0.499f, 0.501f}, // straight ahead: centre
        {Vec3(1, 0, 5), 0.6f, 1.0f, 0.499f, 0.501f},     // +x: right
        {Vec3(0, 1, 5), 0.499f, 0.501f, 0.55f, 1.0f},    // +y: up (origin bottom-left)
        {Vec3(-1, -1, 5), 0.0f, 0.4f, 0.0f, 0.45f},
    };
    for (const Case& c : cases) {
        Vec3 s = _camera->WorldToScreenPoint(eye + c.offset);
        EXPECT_GE(s.x / 540, c.minX) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(s.x / 540, c.maxX) << c.offset.x << "," << c.offset.y;
        EXPECT_GE(s.y / 960, c.minY) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(s.y / 960, c.maxY) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(s.z, 5.0f, 1e-3f);
    }
    // A point behind the eye still gets a result; its negative z is what tells it apart from one
    // in front.
    EXPECT_LT(_camera->WorldToScreenPoint(eye - Vec3(0, 0, 2)).z, 0.0f);
}

TEST_F(CameraTest, RayThroughAProjectedPointHitsItAfterTheParentTurns) {
    _player->SetEulerAngles(Vec3(0, 90, 0)); // now looking along +x
    _camera->Object().SetLocalEulerAngles(Vec3(-20, 0, 0));
    const Vec3 targets[] = {Vec3(10, 2, -3), Vec3(8, 4, 1), Vec3(6, -1, -6)};
    for (const Vec3& t : targets) {
        Vec3 s = _camera->WorldToScreenPoint(t);
        Ray ray = _camera->ScreenPointToRay(Vec2(s.x, s.y));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        // Since the direction has length 1, this dot product is the distance along the ray to the
        // point nearest the target. If the ray passes through the target, GetPoint returns the
        // target itself.
        float along = glm::dot(t - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), t, 2e-3f);
        ExpectNear(_camera->ScreenToWorldPoint(s), t, 2e-3f);
    }
    Ray centre = _camera->ScreenPointToRay(Vec2(270, 480));
    ExpectNear(centre.direction, _camera->Object().Forward());
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    GameObject* other = GetScene().CreateObject("Other");
    Camera* second = other->AddComponent<Camera>();
    // Neither camera has the tag yet, and the one made first is chosen. The tag then wins over
    // that order, and switching off the component or its object takes a camera out of the choice.
    EXPECT_EQ(Camera::Main(), _camera);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), _camera);
    _camera->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
