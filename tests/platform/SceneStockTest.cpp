#include "platform/Engine.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

// Copies of a template made ahead (Scene::Stock) lie asleep and out of reach until Instantiate takes one,
// which then wakes and stands in the scene as a copy built at that moment would.
namespace {
std::vector<std::string> g_events;

class Probe : public Component {
public:
    std::string label = "probe";
    int updates = 0;
    void Awake() override { g_events.push_back(label + ":awake"); }
    void OnEnable() override { g_events.push_back(label + ":enable"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_events.push_back(label + ":disable"); }
    void OnDestroy() override { g_events.push_back(label + ":destroy"); }
};

int g_builds = 0;

Template Unit() {
    return Template("unit", [](GameObject& root) {
        ++g_builds;
        root.SetTag("Enemy");
        root.AddComponent<Probe>()->label = "body";
        GameObject* face = root.GetScene().CreateObject("face", &root);
        face->AddComponent<Probe>()->label = "face";
        face->SetActive(false);
    });
}
} // namespace

class SceneStockTest : public EngineTest {
protected:
    void SetUp() override {
        g_events.clear();
        g_builds = 0;
    }
};

TEST_F(SceneStockTest, AStockedCopyWakesWhenTakenAsAFreshCopyWould) {
    Scene& scene = GetScene();
    const Template unit = Unit();
    scene.Stock(unit, 2);
    EXPECT_EQ(g_builds, 2);
    EXPECT_EQ(scene.Stocked(unit), 2);
    Frames(2);
    // Asleep and out of reach: nothing woke, nothing ticks, searches do not meet it.
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);

    GameObject* later = scene.CreateObject("later");
    GameObject* parent = scene.CreateObject("arena");
    GameObject* copy = scene.Instantiate(unit, Vec3(1, 2, 3), Quat(1, 0, 0, 0), parent);
    EXPECT_EQ(g_builds, 2);
    EXPECT_EQ(scene.Stocked(unit), 1);
    // The face was switched off in the build: it wakes but is not enabled, as in a fresh copy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"body:awake", "body:enable", "face:awake"}));
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->FindChild("face")->ActiveInHierarchy());
    EXPECT_EQ(scene.FindWithTag("Enemy"), copy);
    // It stands behind every object made before it was taken, its child right after it.
    const auto& objects = scene.Objects();
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[objects.size() - 2].get(), copy);
    EXPECT_EQ(objects.back()->Parent(), copy);
    EXPECT_TRUE(std::find_if(objects.begin(), objects.end(),
                             [later](const auto& o) { return o.get() == later; }) < objects.end() - 2);
    Frames(1);
    EXPECT_EQ(copy->GetComponent<Probe>()->updates, 1);
}

TEST_F(SceneStockTest, WhenTheStockRunsOutCopiesAreBuiltAgainAndStockingTopsUp) {
    Scene& scene = GetScene();
    const Template unit = Unit();
    scene.Stock(unit, 1);
    scene.Stock(unit, 1); // already there
    EXPECT_EQ(g_builds, 1);
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(g_builds, 2);
    scene.Stock(unit, 3);
    EXPECT_EQ(g_builds, 5);
    // Taken in play, made again as the next level starts: up to the count last asked for.
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    scene.Restock();
    EXPECT_EQ(g_builds, 7);
    EXPECT_EQ(scene.Stocked(unit), 3);
    scene.Stock(unit, 1);
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    scene.Restock();
    EXPECT_EQ(scene.Stocked(unit), 2);
    // Another template of the same name is another kind.
    EXPECT_EQ(scene.Stocked(Unit()), 0);
}

TEST_F(SceneStockTest, StockOutlastsSceneChangesAndGoesAwayWithoutWaking) {
    Scene& scene = GetScene();
    const Template unit = Unit();
    scene.Stock(unit, 2);
    scene.Clear();
    Frames(1);
    EXPECT_EQ(scene.Stocked(unit), 2);
    scene.DestroyAllNow();
    // Never awake, so nothing to disable or destroy; the stock forgets them.
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(scene.Stocked(unit), 0);
    GameObject* fresh = scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(g_builds, 3);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(SceneStockTest, WhatABuildSetsUpOutsideItsCopyWakesWithTheBuildAroundIt) {
    Scene& scene = GetScene();
    GameObject* pool = nullptr;
    const Template unit("unit", [&pool](GameObject& root) {
        // The first copy made sets up a shared helper of the scene, outside the copy.
        if (!pool) {
            pool = root.GetScene().CreateObject("pool");
            pool->AddComponent<Probe>()->label = "pool";
        }
        root.AddComponent<Probe>()->label = "body";
    });
    {
        Scene::BuildScope level(scene);
        scene.Stock(unit, 1);
        EXPECT_TRUE(g_events.empty());
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"pool:awake", "pool:enable"}));
    scene.Stock(unit, 2); // outside any build: nothing but the copy, which sleeps
    EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(SceneStockTest, AStepPutOffUntilTheTakeRunsThereAtItsPlaceInTheBuild) {
    // A unit's build reserves a shared effect between its body and its face: built in play the effect's
    // component wakes between theirs, and a stocked copy must wake the same way, reserving nothing before.
    Scene& scene = GetScene();
    int reserved = 0;
    const Template unit("unit", [&reserved](GameObject& root) {
        Scene& s = root.GetScene();
        root.AddComponent<Probe>()->label = "body";
        const auto reserve = [&s, &reserved] {
            ++reserved;
            s.CreateObject("effect")->AddComponent<Probe>()->label = "effect";
        };
        if (s.Stocking())
            s.WhenTaken(reserve);
        else
            reserve();
        s.CreateObject("face", &root)->AddComponent<Probe>()->label = "face";
    });
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    const std::vector<std::string> fresh = g_events;
    EXPECT_EQ(fresh, (std::vector<std::string>{"body:awake", "body:enable", "effect:awake", "effect:enable",
                                               "face:awake", "face:enable"}));
    g_events.clear();
    scene.Stock(unit, 2);
    EXPECT_EQ(reserved, 1);
    scene.Instantiate(unit, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(g_events, fresh);
    EXPECT_EQ(reserved, 2);
    // The copy never taken never reserves, and goes without waking.
    g_events.clear();
    scene.Unstock(unit);
    Frames(1);
    EXPECT_EQ(scene.Stocked(unit), 0);
    EXPECT_EQ(reserved, 2);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(SceneStockTest, UnstockDropsTheCopiesAndTheCountRestockAsksFor) {
    Scene& scene = GetScene();
    const Template unit = Unit();
    const Template other("other", [](GameObject& root) { root.AddComponent<Probe>()->label = "other"; });
    scene.Stock(unit, 2);
    scene.Stock(other, 1);
    scene.Unstock(unit);
    Frames(1);
    EXPECT_EQ(scene.Stocked(unit), 0);
    EXPECT_EQ(scene.Stocked(other), 1);
    scene.Instantiate(other, Vec3(0.0f), Quat(1, 0, 0, 0));
    scene.Restock();
    // Only the kind still asked for is made again.
    EXPECT_EQ(scene.Stocked(unit), 0);
    EXPECT_EQ(scene.Stocked(other), 1);
    EXPECT_EQ(g_builds, 2);
    EXPECT_TRUE(std::none_of(g_events.begin(), g_events.end(),
                             [](const std::string& e) { return e.rfind("body", 0) == 0; }));
}

TEST_F(SceneStockTest, ACopyWithoutAPlacementComesFromTheStockAtTheTemplatesOwn) {
    // The effect pool copies its effects under its own root, at the template's placement.
    Scene& scene = GetScene();
    const Template effect(
        "effect", [](GameObject& root) { root.AddComponent<Probe>()->label = "effect"; }, Vec3(0, 1, 0));
    GameObject* pool = scene.CreateObject("pool");
    pool->SetPosition(Vec3(5, 0, 0));
    GameObject* fresh = scene.Instantiate(effect, pool);
    scene.Stock(effect, 1);
    GameObject* stocked = scene.Instantiate(effect, pool);
    EXPECT_EQ(scene.Stocked(effect), 0);
    EXPECT_EQ(stocked->Parent(), pool);
    EXPECT_EQ(stocked->LocalPosition(), fresh->LocalPosition());
    EXPECT_EQ(stocked->Position(), Vec3(5, 1, 0));
    EXPECT_EQ(g_events, (std::vector<std::string>{"effect:awake", "effect:enable", "effect:awake", "effect:enable"}));
}
