/*
 * Checks which level the map controller picks for an id, and how it swaps the running copy in the
 * scene. Catalogues are built from small templates whose root carries a Probe, and the probes
 * write starts and disables into one shared list, so the order of a swap can be read back. The
 * choice cases sample ChooseLevelTemplate many times and compare the set of names drawn with the
 * expected pool. The swap case makes its calls from inside a frame tick.
 */
#include "world/MapController.h"
#include "level/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "support/EngineTest.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// Shared by every Probe and not emptied between tests, so a case clears it before the part it
// wants to read.
std::vector<std::string> events;

// Records when a copy starts and goes.
class Probe : public Component {
protected:
    void Start() override { events.push_back("start " + Object().name); }
    void OnDisable() override { events.push_back("disable " + Object().name); }
};

// Runs a call inside a frame tick, as a button or a routine of the game would.
class Caller : public Component {
public:
    std::function<void()> call;

protected:
    void Update() override {
        if (!call) return;
        // Moved out and cleared before it runs, so it happens once, and a call that sets a new one
        // does not have it wiped.
        auto c = std::move(call);
        call = nullptr;
        c();
    }
};

Level MakeLevel(int id, bool boss) {
    auto data = std::make_shared<LevelData>();
    data->haveBoss = boss;
    // The name is what the cases compare, both on the template and on the copy made from it.
    Template t("L" + std::to_string(id), [](GameObject& root) { root.AddComponent<Probe>(); });
    return Level(id, t, data);
}

// A catalogue of levels 1 to count, boss levels at the given ids, minus the missing ids.
MapSO Catalogue(int count, std::set<int> bosses, std::set<int> missing = {}) {
    MapSO map;
    // A missing id leaves no hole in the list, so places and ids drift apart: six levels without
    // id 4 put L5 at index 3.
    for (int id = 1; id <= count; ++id)
        if (!missing.count(id)) map.ListOfLevel.push_back(MakeLevel(id, bosses.count(id) > 0));
    map.SurvivalMap = Template("Arena", [](GameObject& root) { root.AddComponent<Probe>(); });
    return map;
}

class MapControllerTest : public EngineTest {
protected:
    void Use(MapSO map) {
        // The fixture owns the catalogue, as the controller is given just its address.
        _map = std::make_unique<MapSO>(std::move(map));
        // The controller is made once and kept. A later call gives it another catalogue, so Init
        // has to replace the lists sorted from the one before.
        if (!_controller) {
            Scene::BuildScope build(GetScene());
            _controller = GetScene().CreateObject("Map")->AddComponent<MapController>();
        }
        _controller->SetMapSO(_map.get());
        _controller->Init();
    }
    std::string Chosen(int id) {
        const Template* t = _controller->ChooseLevelTemplate(id);
        return t ? t->Name() : "none";
    }
    // Every template that id can draw, over many draws.
    std::set<std::string> Drawn(int id, int draws = 400) {
        std::set<std::string> names;
        for (int i = 0; i < draws; ++i)
            names.insert(Chosen(id));
        return names;
    }
    // Runs fn in the next frame's ticks; the frame then runs to its end.
    void InFrame(std::function<void()> fn) {
        if (!_caller) {
            // The caller gets a frame of its own first, so its creation does not fall into the
            // frame being examined.
            _caller = GetScene().CreateObject("Caller")->AddComponent<Caller>();
            Frames(1);
        }
        _caller->call = std::move(fn);
        Frames(1);
    }
    std::unique_ptr<MapSO> _map;
    MapController* _controller = nullptr;
    Caller* _caller = nullptr;
};

std::set<std::string> Names(std::initializer_list<int> ids) {
    std::set<std::string> names;
    for (int id : ids)
        names.insert("L" + std::to_string(id));
    return names;
}
} // namespace

TEST_F(MapControllerTest, ThirtyAuthoredLevelsThenDrawnOnesWithABossEveryEighth) {
    Use(Catalogue(30, {8, 16, 24}));
    // Ids 2 to 30 without 8, 16 and 24, which leaves 26 levels. L1 is left out because it is not
    // drawn again after the authored run.
    std::set<std::string> normalsButTheFirst;
    for (int id = 2; id <= 30; ++id)
        if (id % 8 != 0) normalsButTheFirst.insert("L" + std::to_string(id));
    const std::set<std::string> bosses = Names({8, 16, 24});

    for (int id = 1; id <= 30; ++id)
        EXPECT_EQ(Chosen(id), "L" + std::to_string(id)) << "authored level " << id;
    struct Case {
        int id;
        const std::set<std::string>& pool;
    };
    // Past level 30 the remainder by 8 decides: 32, 40, 48 and 800 divide evenly and draw a boss,
    // while their neighbours such as 33 and 801 draw a normal level.
    const Case drawn[] = {{31, normalsButTheFirst},
                          {32, bosses},
                          {33, normalsButTheFirst},
                          {39, normalsButTheFirst},
                          {40, bosses},
                          {41, normalsButTheFirst},
                          {48, bosses},
                          {800, bosses},
                          {801, normalsButTheFirst}};
    for (const Case& c : drawn)
        EXPECT_EQ(Drawn(c.id), c.pool) << "level " << c.id;
    // L1 is still in the normal list, so leaving it out is a matter of the draw and not of the
    // sorting.
    EXPECT_EQ(_controller->ListOfNormalLevel().front().Name(), "L1");
    EXPECT_EQ(_controller->ListOfBossLevel().size(), 3u);
}

TEST_F(MapControllerTest, AGappyOrThinCatalogueStillLoadsSomethingAndSaysSo) {
    struct Case {
        const char* what;
        MapSO map;
        int id;
        std::set<std::string> expected;
    };
    // An id below 1 gives the first level, and a gap falls back to the id before it, 4 to L3.
    // Level 16 is a boss turn, but with no bosses it draws from the normal levels. Level 9 is a
    // normal turn: a lone L1 is then drawn after all, and with no normal level the bosses stand
    // in.
    Case cases[] = {
        {"id 0 from the test field", Catalogue(5, {}), 0, Names({1})},
        {"negative id", Catalogue(5, {}), -4, Names({1})},
        {"a gap in the ids", Catalogue(6, {}, {4}), 4, Names({3})},
        {"boss id without boss levels", Catalogue(5, {}), 16, Names({2, 3, 4, 5})},
        {"one normal level", Catalogue(3, {2, 3}), 9, Names({1})},
        {"no normal level", Catalogue(2, {1, 2}), 9, Names({1, 2})},
    };
    for (auto& c : cases) {
        Use(std::move(c.map));
        // The log keeps growing over the cases, so each one must add a line of its own to what was
        // there before.
        int linesBefore = LogLinesWith("level");
        EXPECT_EQ(Drawn(c.id, 100), c.expected) << c.what;
        EXPECT_GT(LogLinesWith("level"), linesBefore) << c.what;
    }
    // With an empty catalogue there is no template to choose, and asking for a level leaves no
    // copy instead of crashing.
    Use(MapSO());
    EXPECT_EQ(Chosen(3), "none");
    _controller->CurrentLevel(3);
    EXPECT_EQ(_controller->CurrentLevelGO(), nullptr);
}

TEST_F(MapControllerTest, TheOldCopyGoesAtTheEndOfTheFrameBeforeTheNewOneStarts) {
    Use(Catalogue(3, {}));
    InFrame([&] { _controller->CurrentLevel(1); });
    Frames(1);
    // Drops the start of the first level, so the list holds just what the swap causes.
    events.clear();

    GameObject* old = _controller->CurrentLevelGO();
    bool oldStillThere = false;
    InFrame([&] {
        _controller->CurrentLevel(2);
        EXPECT_TRUE(old->IsDestroyed());
        // Still inside the tick of the swap: the old copy is already marked destroyed but must
        // still be among the scene's roots.
        for (GameObject* root : GetScene().Roots())
            oldStillThere |= root == old;
        ASSERT_NE(_controller->CurrentLevelGO(), nullptr);
        EXPECT_EQ(_controller->CurrentLevelGO()->name, "L2");
    });
    EXPECT_TRUE(oldStillThere) << "the old copy stays until the frame ends";
    // The frame has ended, so the old copy has gone, but the new one has not started. Its start
    // comes with the next frame, and the two levels do not overlap.
    EXPECT_EQ(events, (std::vector<std::string>{"disable L1"}));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"disable L1", "start L2"}));

    events.clear();
    // Two requests in one tick: the first arena copy is destroyed before it starts, so the list
    // shows it being disabled without a start, and one arena starts.
    InFrame([&] {
        _controller->SurvivalMap();
        _controller->SurvivalMap();
        EXPECT_EQ(_controller->CurrentLevelGO(), nullptr);
    });
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"disable L2", "disable Arena", "start Arena"}));

    events.clear();
    InFrame([&] { _controller->CurrentLevel(2); });
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"disable Arena", "start L2"}));
    EXPECT_EQ(_controller->SurvivalMapGO(), nullptr);
    // Counts what is left in the scene itself, as the controller's own pointers would not reveal a
    // copy that was left behind.
    int copies = 0;
    for (GameObject* root : GetScene().Roots())
        copies += root->name == "L2" || root->name == "Arena";
    EXPECT_EQ(copies, 1);
}

TEST_F(MapControllerTest, ShippedCatalogueSortsIntoNormalAndBossLevels) {
    Use(MapSO::LoadFromContent());
    // Lower bounds instead of exact counts, so levels can be added to the shipped content without
    // touching this test.
    EXPECT_GE(_controller->ListOfNormalLevel().size(), 10u);
    EXPECT_GE(_controller->ListOfBossLevel().size(), 1u);
    EXPECT_TRUE(_map->SurvivalMap.Valid());
    EXPECT_EQ(LogLinesWith("Level file"), 0);
}
