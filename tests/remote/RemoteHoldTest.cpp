#include "RemoteTest.h"

#include "platform/PhysicsWorld.h"
#include "platform/Screen.h"
#include "remote/RemoteBuilder.h"

#include <string>

namespace {
// The share of a portrait screen's height the bottom banner takes, with a little room.
constexpr float BANNER_SHARE = 0.1f;
// Above this share of the height the view belongs to the monsters ahead.
constexpr float VIEW_SHARE = 0.4f;
// A thumb's worth of a phone screen's width: 7 mm of a portrait phone.
constexpr float FINGER_SHARE = 0.09f;
} // namespace

class RemoteHoldTest : public RemoteTest {
protected:
    RemoteHoldTest() {
        Screen::SetSize(540, 960);
        Frames(1);
    }
    Vec3 OnScreen(const std::string& name) {
        return Camera::Main()->WorldToScreenPoint(camera->FindDeep(name)->Position());
    }
};

TEST_F(RemoteHoldTest, HeldLowAndRightItLeavesTheMiddleOfThePortraitViewToTheMonsters) {
    const Vec3 tip = OnScreen("Ray");
    EXPECT_LT(tip.y, Screen::Height() * VIEW_SHARE) << "the tip reaches into the view ahead";
    EXPECT_GT(tip.x, Screen::Width() * 0.5f) << "a right thumb holds it right of the middle";
}

TEST_F(RemoteHoldTest, EveryButtonIsOnScreenClearOfTheBannerAndAThumbWideEachWay) {
    for (const std::string& name : RemoteBuilder::ButtonNames()) {
        const Vec3 at = OnScreen(name);
        EXPECT_GT(at.y, Screen::Height() * BANNER_SHARE) << name << " sits under the banner";
        EXPECT_GT(at.x, 0.0f) << name;
        EXPECT_LT(at.x, float(Screen::Width())) << name;
        GameObject* button = camera->FindDeep(name);
        const Vec3 size = button->GetComponent<BoxCollider>()->Size();
        // Across the face and along it: the tap area a thumb meets from either side of the centre.
        for (const Vec3& half : {Vec3(size.x * 0.5f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, size.z * 0.5f)})
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 edge = Camera::Main()->WorldToScreenPoint(button->TransformPoint(half * side));
                EXPECT_GT(2.0f * glm::length(Vec2(edge - at)), Screen::Width() * FINGER_SHARE) << name;
            }
    }
}

TEST_F(RemoteHoldTest, ATapAtEveryButtonsMiddleAndNearItsEdgePressesThatButtonAndNoNeighbour) {
    PhysicsWorld* physics = GetEngine().FindSystem<PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    for (const std::string& name : RemoteBuilder::ButtonNames()) {
        GameObject* button = camera->FindDeep(name);
        const Vec3 size = button->GetComponent<BoxCollider>()->Size();
        // The middle, and a thumb's half-width off it in each direction (a slightly missed tap).
        const float reach = Screen::Width() * FINGER_SHARE * 0.45f;
        const Vec3 at = OnScreen(name);
        for (const Vec2& off :
             {Vec2(0.0f), Vec2(reach, 0.0f), Vec2(-reach, 0.0f), Vec2(0.0f, reach), Vec2(0.0f, -reach)}) {
            GameObject* hit = physics->Tap(Camera::Main()->ScreenPointToRay(Vec2(at) + off));
            EXPECT_EQ(hit, button) << name << " tapped " << off.x << ", " << off.y << " off its middle hit "
                                   << (hit ? hit->name : "nothing");
        }
        (void)size;
    }
}
