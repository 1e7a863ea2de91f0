/*
 * Exercises the Extensions helpers that work on scene objects, plus the random enum draw. Each
 * scene test builds a few objects in the fixture's scene, calls the helper, and reads the outcome
 * from counters, returned lists or world scale.
 */
#include "game/Extensions.h"
#include "game/GameMode.h"
#include "platform/Scene.h"
#include "support/EngineTest.h"

#include <set>

namespace {
struct Host : Component {};
} // namespace

using ExtensionsScene = EngineTest;

TEST_F(ExtensionsScene, DelayedCallbacksRunOnceOnTheirComponentsClock) {
    Host* host = GetScene().CreateObject("host")->AddComponent<Host>();
    Host* doomed = GetScene().CreateObject("doomed")->AddComponent<Host>();
    int byTime = 0, byFrame = 0, never = 0;
    host->StartRoutine(Extensions::DelayCallBackByTime([&] { ++byTime; }, 0.5f));
    host->StartRoutine(Extensions::DelayCallBackByFrame([&] { ++byFrame; }));
    doomed->StartRoutine(Extensions::DelayCallBackByTime([&] { ++never; }, 0.5f));
    // Destroyed while its routine is still waiting, so the callback must be dropped with it and
    // the counter stay 0.
    GetScene().Destroy(&doomed->Object());

    Frames(1);
    EXPECT_EQ(byFrame, 1);
    // The single frame and these 0.4 seconds stay short of the 0.5 delay. The next 0.2 pass it,
    // and the further second would expose a repeated call.
    Advance(0.4);
    EXPECT_EQ(byTime, 0);
    Advance(0.2);
    Advance(1.0);
    EXPECT_EQ(byTime, 1);
    EXPECT_EQ(byFrame, 1);
    EXPECT_EQ(never, 0);
}

TEST_F(ExtensionsScene, RandomEnumValueKeepsDrawingWithinOneMillisecond) {
    // The clock does not move between these calls: every member still comes up.
    std::set<GameMode> seen;
    // Stops as soon as both modes have come up; 200 draws make missing one by chance practically
    // impossible.
    for (int i = 0; i < 200 && seen.size() < 2; ++i)
        seen.insert(Extensions::RandomEnumValue<GameMode>());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ExtensionsScene, FindObjectsWithTagWalksDepthFirstAndSkipsTheParent) {
    Scene& s = GetScene();
    GameObject* parent = s.CreateObject("parent");
    parent->SetTag("Enemy");
    GameObject* a = s.CreateObject("a", parent);
    GameObject* a1 = s.CreateObject("a1", a);
    GameObject* b = s.CreateObject("b", parent);
    GameObject* b1 = s.CreateObject("b1", b);
    a1->SetTag("Enemy");
    b->SetTag("Enemy");
    b1->SetTag("Enemy");
    // Vectors compare in order: a1 comes first although its own parent a has no tag, and b comes
    // before its child b1.
    EXPECT_EQ(Extensions::FindObjectsWithTag(*parent, "Enemy"), (std::vector<GameObject*>{a1, b, b1}));
    EXPECT_TRUE(Extensions::FindObjectsWithTag(*a1, "Enemy").empty());
}

TEST_F(ExtensionsScene, SetGlobalScaleGivesTheWantedWorldScale) {
    GameObject* parent = GetScene().CreateObject("parent");
    parent->SetLocalScale(Vec3(2.0f, 4.0f, 0.5f));
    GameObject* child = GetScene().CreateObject("child", parent);
    // The parent's scale multiplies the child's, so the local scale has to become 1/2, 1/4 and
    // 3/0.5, that is 0.5, 0.25 and 6.
    Extensions::SetGlobalScale(*child, Vec3(1.0f, 1.0f, 3.0f));
    Vec3 world = child->LossyScale();
    EXPECT_FLOAT_EQ(world.x, 1.0f);
    EXPECT_FLOAT_EQ(world.y, 1.0f);
    EXPECT_FLOAT_EQ(world.z, 3.0f);
}
