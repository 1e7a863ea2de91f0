#include "RemoteTest.h"

#include "platform/Screen.h"
#include "remote/RemoteBuilder.h"

#include <string>

namespace {
// The share of a portrait screen's height the bottom banner takes, with a little room.
constexpr float BANNER_SHARE = 0.1f;
// Above this share of the height the view belongs to the monsters ahead.
constexpr float VIEW_SHARE = 0.4f;
// A fingertip's worth of a phone screen's width.
constexpr float FINGER_SHARE = 0.06f;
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

TEST_F(RemoteHoldTest, EveryButtonIsOnScreenClearOfTheBannerAndAFingertipWide) {
    for (const std::string& name : RemoteBuilder::ButtonNames()) {
        const Vec3 at = OnScreen(name);
        EXPECT_GT(at.y, Screen::Height() * BANNER_SHARE) << name << " sits under the banner";
        EXPECT_GT(at.x, 0.0f) << name;
        EXPECT_LT(at.x, float(Screen::Width())) << name;
        GameObject* button = camera->FindDeep(name);
        const Vec3 edge = Camera::Main()->WorldToScreenPoint(
            button->TransformPoint(Vec3(button->GetComponent<BoxCollider>()->Size().x * 0.5f, 0.0f, 0.0f)));
        EXPECT_GT(2.0f * glm::length(Vec2(edge - at)), Screen::Width() * FINGER_SHARE) << name;
    }
}
