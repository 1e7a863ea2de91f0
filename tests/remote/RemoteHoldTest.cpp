#include "RemoteTest.h"

#include "level/FirstPersonView.h"
#include "platform/MeshRenderer.h"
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
// A walker's height, and how close it may come before the remote may hide it.
constexpr float WALKER_HEIGHT = 1.05f;
constexpr float IN_SIGHT_UNTIL = 2.0f;

// Portrait phones: 9:16, 9:19.5 and 9:21 at 540 pixels wide.
const int PHONE_HEIGHTS[] = {960, 1170, 1260};

struct ScreenBox {
    Vec2 low{1e9f};
    Vec2 high{-1e9f};
    void Add(const Vec3& p) {
        low = glm::min(low, Vec2(p));
        high = glm::max(high, Vec2(p));
    }
};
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
    // Every corner of a button's tap area, on screen.
    ScreenBox TapArea(const std::string& name) {
        GameObject* button = camera->FindDeep(name);
        const Vec3 half = button->GetComponent<BoxCollider>()->Size() * 0.5f;
        ScreenBox box;
        for (int i = 0; i < 8; ++i)
            box.Add(Camera::Main()->WorldToScreenPoint(button->TransformPoint(
                Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z))));
        return box;
    }
    // Every vertex of the drawn remote, on screen.
    ScreenBox DrawnRemote() {
        std::vector<MeshRenderer*> renderers;
        camera->FindDeep("Remote")->GetComponentsInChildren<MeshRenderer>(renderers, true);
        ScreenBox box;
        for (MeshRenderer* renderer : renderers)
            for (const Vertex& v : renderer->GetMesh()->Vertices())
                box.Add(Camera::Main()->WorldToScreenPoint(renderer->Object().TransformPoint(v.position)));
        return box;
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

TEST_F(RemoteHoldTest, OnEveryPortraitPhoneEveryTapAreaIsWhollyOnScreenAndAboveTheBanner) {
    for (int height : PHONE_HEIGHTS) {
        Screen::SetSize(540, height);
        const float bannerTop = FirstPersonView::BANNER_HEIGHT_IN_WIDTHS * Screen::Width();
        for (const std::string& name : RemoteBuilder::ButtonNames()) {
            const ScreenBox tap = TapArea(name);
            EXPECT_GT(tap.low.y, bannerTop) << name << " reaches under the banner at 540x" << height;
            EXPECT_GE(tap.low.x, 0.0f) << name << " at 540x" << height;
            EXPECT_LE(tap.high.x, float(Screen::Width())) << name << " at 540x" << height;
            // The figures the level checker works from hold for the tap areas.
            EXPECT_LT(Screen::Height() * 0.5f - tap.low.y,
                      FirstPersonView::REMOTE_TAPS_BOTTOM_BELOW_MIDDLE * Screen::Width())
                << name << " at 540x" << height;
        }
    }
}

TEST_F(RemoteHoldTest, AWalkerComingStraightAtThePlayerStaysAboveTheRemoteUntilTwoMetresAway) {
    for (int height : PHONE_HEIGHTS) {
        Screen::SetSize(540, height);
        const ScreenBox remote = DrawnRemote();
        // The figures the level checker works from hold for the drawn model.
        EXPECT_GE(remote.low.x, FirstPersonView::REMOTE_LEFT * Screen::Width()) << "at 540x" << height;
        EXPECT_GE(Screen::Height() * 0.5f - remote.high.y,
                  FirstPersonView::REMOTE_TOP_BELOW_MIDDLE * Screen::Width())
            << "at 540x" << height;
        // Walkers in the remote's column, seen from the resting view, their heads at 2 m.
        for (float column = FirstPersonView::REMOTE_LEFT; column <= 1.0f; column += 0.1f) {
            const Ray sight = Camera::Main()->ScreenPointToRay(Vec2(column * Screen::Width(), Screen::Height() * 0.5f));
            Vec3 flat(sight.direction.x, 0.0f, sight.direction.z);
            flat = glm::normalize(flat);
            const Vec3 feet = Vec3(camera->Position().x, 0.0f, camera->Position().z) + flat * IN_SIGHT_UNTIL;
            const Vec3 head = Camera::Main()->WorldToScreenPoint(feet + Vec3(0.0f, WALKER_HEIGHT, 0.0f));
            EXPECT_GT(head.y, remote.high.y) << "a walker 2 m away at column " << column << " is hidden at 540x"
                                             << height;
        }
    }
}

TEST_F(RemoteHoldTest, ATapAtEveryButtonsMiddleAndNearItsEdgePressesThatButtonAndNoNeighbour) {
    PhysicsWorld* physics = GetEngine().FindSystem<PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    for (const std::string& name : RemoteBuilder::ButtonNames()) {
        GameObject* button = camera->FindDeep(name);
        // The middle, and a thumb's half-width off it in each direction (a slightly missed tap).
        const float reach = Screen::Width() * FINGER_SHARE * 0.45f;
        const Vec3 at = OnScreen(name);
        for (const Vec2& off :
             {Vec2(0.0f), Vec2(reach, 0.0f), Vec2(-reach, 0.0f), Vec2(0.0f, reach), Vec2(0.0f, -reach)}) {
            GameObject* hit = physics->Tap(Camera::Main()->ScreenPointToRay(Vec2(at) + off));
            EXPECT_EQ(hit, button) << name << " tapped " << off.x << ", " << off.y << " off its middle hit "
                                   << (hit ? hit->name : "nothing");
        }
    }
}
