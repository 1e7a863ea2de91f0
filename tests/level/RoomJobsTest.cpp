#include "LevelPlayTest.h"

#include "game/GameController.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"

#include <nlohmann/json.hpp>

// What the volume buttons do for a player in a room built for them: a low wall across the room with one
// narrow gap, and a little walker behind it. Small, it slips through the gap and reaches the player;
// grown with volume up, it no longer fits and stays behind the wall.
namespace {
const char* GATE_ROOM = R"({
  "rooms": 1, "powerButtonCount": 0,
  "path": [{"at": [0, 0, 0], "stop": true}],
  "units": [{"variant": "ground", "room": 1, "state": "Enemy", "at": [-0.4, 0, 11.0], "yaw": 180, "scale": 0.5}],
  "scenery": [
    {"kind": "floor", "at": [0, -0.1, 6.0], "size": [12.0, 0.2, 16.0]},
    {"kind": "wall", "at": [-3.15, 0.25, 5.0], "size": [5.7, 0.5, 1.2]},
    {"kind": "wall", "at": [3.15, 0.25, 5.0], "size": [5.7, 0.5, 1.2]}
  ]
})";

class RoomJobsTest : public LevelPlayTest {
protected:
    Enemy* LoadGateRoom() {
        std::vector<ContentProblem> problems;
        const LevelData data = LevelData::FromJson(nlohmann::json::parse(GATE_ROOM), problems);
        EXPECT_TRUE(problems.empty());
        _level = Load(data);
        auto* registry = _level ? dynamic_cast<EnemyController*>(_level->GetEnemyController()) : nullptr;
        if (!registry || registry->ListOfEnemy().size() != 1u) return nullptr;
        GameController::StartGameEvent();
        Frames(2);
        return registry->ListOfEnemy()[0];
    }
};
} // namespace

TEST_F(RoomJobsTest, ALittleOneSlipsThroughTheGapAndAGrownOneStaysBehindIt) {
    struct Case {
        int grows;
        bool through;
    };
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE("grown " + std::to_string(c.grows) + " times");
        const int losses = LogLinesWith("===> Lose Game");
        Enemy* unit = LoadGateRoom();
        ASSERT_NE(unit, nullptr);
        for (int i = 0; i < c.grows; ++i) {
            // One press at a time, as the remote allows: each waits for the last squash to settle.
            InFrame([unit] { unit->IncreaseScale(0.2f, 0.2f); });
            Advance(0.5);
        }
        Advance(15.0);
        if (c.through) {
            EXPECT_EQ(LogLinesWith("===> Lose Game"), losses + 1) << "it reaches the player";
        } else {
            EXPECT_EQ(LogLinesWith("===> Lose Game"), losses);
            EXPECT_GT(unit->Object().Position().z, 5.0f) << "it stays on the far side of the wall";
            EXPECT_NEAR(unit->Object().LocalScale().y, 0.9f, 1e-3f);
        }
        _level->Object().SetActive(false);
        GetScene().Destroy(&_level->Object());
        Frames(1);
    }
}
