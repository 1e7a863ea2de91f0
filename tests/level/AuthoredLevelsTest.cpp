/*
 * Plays authored levels in the test's own scene, through a MapController over the map data loaded
 * from content. A case loads a level by id, or the arena, calls StartGameEvent where play has to
 * begin, lets frames or seconds pass, then checks positions, states and the number of win and lose
 * lines in the log. Loading comes first, since rooms, stops and units are all reached through
 * _level.
 */
#include "LevelPlayTest.h"

#include "game/GameController.h"
#include "level/Background.h"
#include "level/UnitRegistry.h"
#include "platform/Sky.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"
#include "units/SpeakerEnemy.h"
#include "world/MapController.h"

namespace {
class AuthoredLevelsTest : public LevelPlayTest {
protected:
    // The map data is loaded in the initialiser list, before the body hands over its address, and
    // SetMapSO comes before Init.
    AuthoredLevelsTest() : _map(MapSO::LoadFromContent()) {
        _controller = GetScene().CreateObject("Map")->AddComponent<MapController>();
        _controller->SetMapSO(&_map);
        _controller->Init();
    }
    // The switch runs within a frame and one more frame passes before the component is read. The
    // result is null when the loaded object carries no LevelController.
    LevelController* LoadId(int id) {
        InFrame([&] { _controller->CurrentLevel(id); });
        Frames(1);
        return _controller->CurrentLevelGO()->GetComponent<LevelController>();
    }
    MapSO _map;
    MapController* _controller = nullptr;
};
} // namespace

// Rooms are cleared by hand here: the player must walk the whole path of every authored level.
TEST_F(AuthoredLevelsTest, ThePlayerWalksEveryAuthoredLevelToItsLastRoom) {
    for (const Level& entry : _map.ListOfLevel) {
        SCOPED_TRACE("level " + std::to_string(entry.idLevel));
        _level = LoadId(entry.idLevel);
        ASSERT_NE(_level, nullptr);
        const auto& stops = _level->GetPathFollow()->ListStopPoint();
        EXPECT_EQ(_player->State(), PlayerState::Idle);
        EXPECT_NEAR(PlayerPosition().z, stops.front()->Position().z, 0.01f);
        for (int room = 1; room <= _level->AmountRoom(); ++room)
            AddHostile(room);
        // The levels of this loop share one log, so only the increase counts: with 3 wins logged
        // before this level, a win makes it 4 and the difference is 1.
        int wins = LogLinesWith("===> Win Game");
        GameController::StartGameEvent();
        // Rooms count from 1 and stops from 0: once room 1 is cleared the player must stand at
        // stops[1], the stop of room 2. The last room has no next stop and is cleared after the
        // loop.
        for (int room = 1; room < _level->AmountRoom(); ++room) {
            ClearByHand(room);
            ASSERT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == room + 1; }, 900))
                << "room " << room + 1;
            EXPECT_NEAR(PlayerPosition().z, stops[room]->Position().z, 0.15f);
            EXPECT_NEAR(PlayerPosition().x, stops[room]->Position().x, 0.15f);
        }
        ClearByHand(_level->AmountRoom());
        bool boss = entry.levelData->haveBoss;
        EXPECT_EQ(LogLinesWith("===> Win Game") - wins, boss ? 0 : 1) << "a boss level is won by the boss";
        EXPECT_EQ(_level->GetEnemyController()->HaveBoss(), boss);
    }
}

TEST_F(AuthoredLevelsTest, TheSkyTurnsFiveDegreesASecondAtAnyFrameRate) {
    _level = LoadId(1);
    GameObject* sky = _level->Object().FindChild("Sky");
    ASSERT_NE(sky, nullptr);
    Quat before = sky->Rotation();
    Advance(2.0);
    EXPECT_NEAR(MathUtil::Angle(before, sky->Rotation()), 10.0f, 0.05f);
    EXPECT_NEAR(MathUtil::Angle(Sky::Rotation(), sky->Rotation()), 0.0f, 0.01f);
    // Twenty steps of 0.05 s add one second, so the angle from the same start is 10 + 5 = 15
    // degrees.
    for (int i = 0; i < 20; ++i) {
        GetClock().Advance(0.05);
        GetEngine().RunFrame();
    }
    EXPECT_NEAR(MathUtil::Angle(before, sky->Rotation()), 15.0f, 0.05f);
}

TEST_F(AuthoredLevelsTest, TheArenaHasItsSpotAndThreeBosses) {
    InFrame([&] { _controller->SurvivalMap(); });
    GameObject* arena = _controller->SurvivalMapGO();
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->FindChild("Spawn"), nullptr);
    EXPECT_EQ(arena->FindChild("Bosses")->ChildCount(), 3);
    EXPECT_EQ(arena->GetComponent<LevelController>(), nullptr);
}

// The whole road of a cleared room with the real units: each falls asleep (or is muted), the registry sees
// the rooms empty, the level sends the player on and finally wins.
TEST_F(AuthoredLevelsTest, PuttingEveryUnitToSleepClearsTheRoomsAndWins) {
    _level = LoadId(7);
    auto* registry = dynamic_cast<EnemyController*>(_level->GetEnemyController());
    ASSERT_NE(registry, nullptr);
    GameController::StartGameEvent();
    for (int room = 1; room <= _level->AmountRoom(); ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        // A copy, so the loop stays valid even if putting a unit out of play changes the room's
        // own list.
        std::vector<Enemy*> hostile = _level->FindRoom(room)->listOfEnemyInRoom;
        ASSERT_FALSE(hostile.empty());
        for (Enemy* unit : hostile) {
            // A speaker never sleeps: muting takes it out of play.
            if (dynamic_cast<SpeakerEnemy*>(unit))
                unit->OnOffSound();
            else
                unit->SleepOrAwake();
        }
        // No frame runs after this break, so the win line must already be logged once the last
        // unit of the last room is out of play.
        if (room == _level->AmountRoom()) break;
        ASSERT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == room + 1; }, 900));
        Frames(2);
    }
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
    EXPECT_EQ(LogLinesWith("===> Lose Game"), 0);
}

TEST_F(AuthoredLevelsTest, PlacedUnitsWaitWhereTheyStandUntilTheirRoomIsEntered) {
    _level = LoadId(7);
    auto* registry = dynamic_cast<EnemyController*>(_level->GetEnemyController());
    ASSERT_NE(registry, nullptr);
    std::vector<Vec3> before;
    for (Enemy* unit : registry->ListOfEnemy())
        before.push_back(unit->Object().Position());
    Advance(6.0);
    for (size_t i = 0; i < before.size(); ++i) {
        Vec3 now = registry->ListOfEnemy()[i]->Object().Position();
        // Only x and z count: a unit may settle in height, but 0.04 along both axes (about 0.057)
        // already fails.
        EXPECT_NEAR(glm::length(Vec2(now.x - before[i].x, now.z - before[i].z)), 0.0f, 0.05f) << "unit " << i;
    }
    EXPECT_EQ(LogLinesWith("===> Lose Game"), 0);
}

// A new player first has to find out that a drag aims: the first level's walkers give them time for it.
TEST_F(AuthoredLevelsTest, TheFirstLevelCannotBeLostInItsFirstTwentySecondsWithoutAnInput) {
    _level = LoadId(1);
    ASSERT_NE(_level, nullptr);
    const int losses = LogLinesWith("===> Lose Game");
    GameController::StartGameEvent();
    Advance(20.0);
    EXPECT_EQ(LogLinesWith("===> Lose Game"), losses);
    // Without this, a game that never began would pass the check on losses.
    EXPECT_EQ(_player->State(), PlayerState::Playing);
    // Starts beyond any real distance: with no units it stays there and the upper bound below
    // fails.
    float nearest = 1e9f;
    for (Room& room : _level->ListOfRoom())
        for (Enemy* unit : room.listOfEnemyInRoom) {
            ASSERT_NE(unit, nullptr);
            nearest = std::min(nearest, glm::length(unit->Object().Position() - PlayerPosition()));
        }
    EXPECT_LT(nearest, 6.0f) << "they do come";
    EXPECT_GT(nearest, 2.0f);
}
