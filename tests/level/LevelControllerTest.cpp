/*
 * Plays levels made of a few path points and checks what the level controller does to the player,
 * the remote and the log as rooms are entered and cleared. The start event enters room 1, and a
 * cleared room leads to a timed pause and a run to the next stop point, or to the win after the
 * last room. Clears are reported by hand through the fixture, so a test must advance the time
 * itself before it can expect a run.
 */
#include "LevelPlayTest.h"

#include "game/GameController.h"
#include "level/LevelServices.h"

namespace {
using S = PlayerState;
} // namespace

TEST_F(LevelPlayTest, LevelStartPutsThePlayerIdleAtTheFirstPointWithRoomsAndRemoteReady) {
    // The first point lies at z 2 rather than 0, so the position check below can only pass if the
    // player was moved there.
    Load(Straight(3, {{2, true}, {10, false}, {16, true}, {32, true}}));
    EXPECT_EQ(_level->ListOfRoom().size(), 3u);
    EXPECT_EQ(_level->ListOfRoom()[2].roomId, 3);
    // Index 0 means that no room has been entered; room ids count from 1, so list entry 2 holds
    // room 3.
    EXPECT_EQ(_level->CurrentRoomIndex(), 0);
    EXPECT_EQ(_player->State(), S::Idle);
    EXPECT_FLOAT_EQ(PlayerPosition().z, 2.0f);
    EXPECT_EQ(_remote->levelInits, 1);
    EXPECT_EQ(_remote->powerButton, 2);
    EXPECT_FLOAT_EQ(_remote->rayLength, 25.0f);
    EXPECT_FALSE(_remote->IsEnable());
    EXPECT_EQ(LogLinesWith("Enter Room"), 0) << "the first room waits for the start button";

    AddHostile(1); // an empty room would be cleared on entry
    GameController::StartGameEvent();
    EXPECT_EQ(LogLinesWith("Enter Room"), 1);
    EXPECT_EQ(_level->CurrentRoomIndex(), 1);
    EXPECT_EQ(_player->State(), S::Playing);
    EXPECT_TRUE(_remote->IsEnable());
    EXPECT_TRUE(LevelServices::PlayerUnitContact());
}

// With a single room the win comes in the same call as the clear, with no time advanced in
// between.
TEST_F(LevelPlayTest, OneRoomWinsAtOnceWithoutThePause) {
    Load(Straight(1, {{0, true}}));
    AddHostile(1);
    GameController::StartGameEvent();
    ClearByHand(1);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
    EXPECT_EQ(_player->State(), S::Idle);
    EXPECT_FALSE(LevelServices::PlayerUnitContact()) << "no contact after a won level";
    Advance(0.75);
    // One check looks for a sound under a tenth of a second old, the other for one that began
    // earlier in the 0.75 seconds.
    EXPECT_EQ(JustStarted("RunRoom"), 0);
    EXPECT_EQ(Playing("RunRoom"), 0);
    Advance(0.75);
    EXPECT_EQ(_player->State(), S::Idle) << "no run after the last room";
}

TEST_F(LevelPlayTest, ALastRoomReportedClearedTwiceWinsOnce) {
    Load(Straight(1, {{0, true}}));
    AddHostile(1);
    GameController::StartGameEvent();
    ClearByHand(1);
    // The trigger is called directly because the room is already empty; only the repeated report
    // matters here.
    _level->ClearRoomTrigger();
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
}

// Stop points at 0, 16 and 32 start rooms 1, 2 and 3, so after clearing room 1 the player must
// halt near 16 and after room 2 near 32. The plain points at 8 and 24 must not end a run.
TEST_F(LevelPlayTest, ThreeRoomsPauseThenRunToEachStopPointAndWinAfterTheLast) {
    Load(Straight(3, {{0, true}, {8, false}, {16, true}, {24, false}, {32, true}}));
    for (int room = 1; room <= 3; ++room)
        AddHostile(room);
    GameController::StartGameEvent();
    for (int room = 1; room <= 2; ++room) {
        ClearByHand(room);
        EXPECT_EQ(LogLinesWith("===> Win Game"), 0);
        EXPECT_FALSE(_remote->IsEnable()) << "the remote goes off at once";
        EXPECT_FALSE(LevelServices::PlayerUnitContact());
        // The checks at 0.65 and 0.75 seconds bracket the pause: the run has to begin between
        // them.
        Advance(0.65);
        EXPECT_EQ(_player->State(), S::Playing) << "still waiting after room " << room;
        EXPECT_EQ(JustStarted("RunRoom"), 0);
        Advance(0.1);
        EXPECT_EQ(_player->State(), S::Moving);
        EXPECT_EQ(JustStarted("RunRoom"), 1) << "the run sound starts with the run";
        ASSERT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == room + 1; }))
            << "walk to room " << room + 1;
        EXPECT_EQ(_player->State(), S::Playing);
        EXPECT_TRUE(_remote->IsEnable());
        EXPECT_TRUE(LevelServices::PlayerUnitContact());
        EXPECT_NEAR(PlayerPosition().z, 16.0f * room, 0.15f);
    }
    ClearByHand(3);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
    EXPECT_EQ(_player->State(), S::Idle);
    EXPECT_EQ(LogLinesWith("Clear Room"), 3);
}

TEST_F(LevelPlayTest, ARoomClearedFromAfarSendsThePlayerOnButDoesNotWin) {
    Load(Straight(3, {{0, true}, {16, true}, {32, true}}));
    AddHostile(1);
    AddHostile(2);
    GameController::StartGameEvent();
    // Clearing room 2 while the player is in room 1 works because the trigger carries no room id.
    ClearByHand(2);
    EXPECT_FALSE(LevelServices::PlayerUnitContact());
    Advance(0.75);
    EXPECT_EQ(_player->State(), S::Moving) << "room 1 still holds a hostile unit, yet the player sets off";
    EXPECT_EQ(LogLinesWith("===> Win Game"), 0);
}

TEST_F(LevelPlayTest, EnterRoomNeverPassesTheRoomCount) {
    Load(Straight(2, {{0, true}, {16, true}}));
    // Four entries against two rooms: the index stops at 2 and the path stays on its last stop
    // point.
    for (int i = 0; i < 4; ++i)
        _level->EnterRoom();
    EXPECT_EQ(_level->CurrentRoomIndex(), 2);
    EXPECT_EQ(_level->GetPathFollow()->CurrentStopPoint(), _level->GetPathFollow()->ListStopPoint().back());
}

TEST_F(LevelPlayTest, RetryDuringThePauseDropsTheOldLevelsCallback) {
    LevelData data = Straight(2, {{0, true}, {16, true}});
    GameObject* old = &Load(data)->Object();
    AddHostile(2);
    GameController::StartGameEvent();
    ClearByHand(1);
    Advance(0.3);
    auto shared = std::make_shared<const LevelData>(data);
    // Both calls share one tick, so the new level is made before the frame that removes the old
    // one has ended.
    InFrame([&] {
        GetScene().Destroy(old);
        GetScene().Instantiate(LevelBuilder::LevelTemplate("Retry", shared));
    });
    // 0.3 and 1.0 seconds together outlast the pause, so a callback left over from the old level
    // would have started a run by now.
    Advance(1.0);
    EXPECT_EQ(_player->State(), S::Idle);
    EXPECT_EQ(Playing("RunRoom"), 0);
    EXPECT_FLOAT_EQ(PlayerPosition().z, 0.0f);
    EXPECT_EQ(GameController::OnStartGameEvent.Count(), 1) << "only the new level listens";
    GameController::StartGameEvent();
    // One entry comes from the old level and one from the new; a third would mean the old level
    // still listened.
    EXPECT_EQ(LogLinesWith("Enter Room"), 2);
}

TEST_F(LevelPlayTest, ADisabledLevelIgnoresTriggersAndStopsListening) {
    Load(Straight(1, {{0, true}}));
    _level->SetEnabled(false);
    // The triggers are called without ClearByHand, which needs a room to empty, and disabling has
    // emptied the room list.
    _level->EnterRoomTrigger();
    _level->ClearRoomTrigger();
    GameController::StartGameEvent();
    GameController::WinGameEvent();
    EXPECT_EQ(LogLinesWith("Enter Room"), 0);
    EXPECT_EQ(LogLinesWith("Clear Room"), 0);
    EXPECT_TRUE(_level->ListOfRoom().empty());
}

TEST_F(LevelPlayTest, LosingPutsThePlayerToRest) {
    Load(Straight(1, {{0, true}}));
    GameController::StartGameEvent();
    GameController::LoseGameEvent();
    EXPECT_EQ(_player->State(), S::Idle);
    EXPECT_FALSE(_remote->IsEnable());
}

TEST_F(LevelPlayTest, APlayerRunningWhenItsLevelGoesStopsWalkingAGonePath) {
    Load(Straight(2, {{0, true}, {20, true}}));
    AddHostile(2);
    GameController::StartGameEvent();
    ClearByHand(1);
    Advance(1.0);
    // Without this the test would also pass for a player who had never set off.
    ASSERT_EQ(_player->State(), S::Moving);
    InFrame([&] { GetScene().Destroy(&_level->Object()); });
    float z = PlayerPosition().z;
    Advance(1.0);
    EXPECT_NEAR(PlayerPosition().z, z, 0.01f);
}
