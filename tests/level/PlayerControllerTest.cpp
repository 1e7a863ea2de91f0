/*
 * Drives a player through small levels built in code and checks how it walks between stop points
 * and how its view turns, by drags and by the walk itself. A walking test loads a level, marks
 * rooms as hostile, raises StartGameEvent and then clears the current room, which sets the player
 * walking; room index and position tell when it has arrived. A looking test injects pointer or
 * touch events and runs frames so that they are read, then compares yaw and pitch with the values
 * before. Several cases share one player, so levels are destroyed between them and yaw is mostly
 * measured as a difference.
 */
#include "LevelPlayTest.h"

#include "game/GameController.h"
#include "level/FirstPersonView.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/Screen.h"
#include "platform/Time.h"

#include <cmath>

namespace {
using S = PlayerState;

// Heading in degrees from the forward vector: 0 along +z, 90 along +x, -90 along -x. The result
// jumps from 180 to -180, so plain subtraction holds only for turns that do not cross that line.
float Yaw(const GameObject& o) {
    Vec3 f = o.Forward();
    return std::atan2(f.x, f.z) * MathUtil::RAD2DEG;
}
} // namespace

class PlayerWalkTest : public LevelPlayTest {
protected:
    // Starts the level, clears the current room and runs until the next room is entered; the stop z.
    float WalkToNextRoom() {
        // Read before the room is cleared, so the room to wait for stays fixed. StartGameEvent
        // must have been raised by the caller.
        int room = _level->CurrentRoomIndex();
        ClearByHand(room);
        // On the frame limit this records a failure and the test goes on, returning wherever the
        // player has got to.
        EXPECT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == room + 1; }));
        return PlayerPosition().z;
    }
};

TEST_F(PlayerWalkTest, WalksFromStopPointToStopPointPassingThePlainPoints) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, bool>> points;
        std::vector<float> stops; // where rooms 2, 3... start
    };
    // The stop of room 1 is left out of stops because the player starts there. The first case has
    // stops at 0, 20 and 30, so stops holds two values and the level gets 2 + 1 = 3 rooms.
    const Case cases[] = {
        {"plain points between stops",
         {{0, true}, {5, false}, {9, false}, {20, true}, {26, false}, {30, true}},
         {20, 30}},
        {"the first two points are stop points", {{0, true}, {6, true}, {12, false}, {18, true}}, {6, 18}},
        {"a path that turns back towards smaller z", {{10, true}, {4, false}, {-6, true}}, {-6}},
    };
    for (const auto& c : cases) {
        LevelData data = Straight(static_cast<int>(c.stops.size()) + 1, c.points);
        Load(data);
        for (int room = 1; room <= data.rooms; ++room)
            AddHostile(room);
        GameController::StartGameEvent();
        for (float z : c.stops)
            EXPECT_NEAR(WalkToNextRoom(), z, 0.15f) << c.what;
        // Destroyed from inside a frame tick, so that the next case loads its level without the
        // old one in the scene.
        InFrame([&] { GetScene().Destroy(&_level->Object()); });
    }
}

TEST_F(PlayerWalkTest, RunningIsASeriesOfHopsAlongTheSegment) {
    LevelData data = Straight(2, {{0, true}, {12, true}});
    // Moves the end sideways, so the segment runs diagonally and the hops must carry the player
    // along x as well as z.
    data.path[1].position.x = 3.0f;
    Load(data);
    AddHostile(2);
    GameController::StartGameEvent();
    ClearByHand(1);
    Advance(0.7);
    float highest = 0.0f;
    int landings = 0;
    bool wasUp = false;
    ASSERT_TRUE(RunUntil([&] {
        Vec3 p = PlayerPosition();
        highest = std::max(highest, p.y);
        // A landing is counted only on the change from above 0.05 to at or below it, so several
        // frames on the ground count once.
        bool up = p.y > 0.05f;
        if (wasUp && !up) ++landings;
        wasUp = up;
        // Checked on every frame: a hop may not carry the player past the end point, apart from
        // rounding.
        EXPECT_LE(p.z, 12.0f + 1e-3f);
        return _level->CurrentRoomIndex() == 2;
    }));
    EXPECT_GT(highest, 0.3f) << "each ground contact gives an upward speed";
    EXPECT_GE(landings, 3);
    EXPECT_NEAR(PlayerPosition().x, 3.0f, 0.15f);
}

TEST_F(PlayerWalkTest, AtTheLastPointThePlayerStaysMoving) {
    // Two rooms but one stop point: the walk ends at a plain point, where no stop is there to
    // switch the player out of Moving.
    Load(Straight(2, {{0, true}, {4, false}}));
    AddHostile(2);
    GameController::StartGameEvent();
    ClearByHand(1);
    Advance(3.0);
    EXPECT_EQ(_player->State(), S::Moving);
    EXPECT_NEAR(PlayerPosition().z, 4.0f, 0.15f);
}

class LookAroundTest : public LevelPlayTest {
protected:
    // The pointer is put at the same place as _x and _y and a frame is run, so the first drag of a
    // test starts without a jump from somewhere else.
    void SetUp() override {
        Load(Straight(1, {{0, true}}));
        InputInjector::PointerMove(200, 400);
        Frames(1);
    }
    // Drags the mouse by (dx, dy) pixels per frame for n frames, button held or not.
    void Drag(float dx, float dy, int n, bool held = true) {
        // The press gets a frame of its own before any movement, because motion made in the same
        // frame as the press does not turn the view.
        if (held) InputInjector::PointerDown(_x, _y);
        Frames(1);
        for (int i = 0; i < n; ++i) {
            _x += dx;
            _y += dy;
            InputInjector::PointerMove(_x, _y);
            Frames(1);
        }
        if (held) InputInjector::PointerUp(_x, _y);
        Frames(2);
    }
    // Kept between drags, so a second drag goes on from where the first ended.
    float _x = 200, _y = 400;
};

TEST_F(LookAroundTest, OneUnitOfPointerPerFrameTurnsAboutOneAndAThirdDegrees) {
    float before = Yaw(_player->Object());
    Drag(10.0f, 0.0f, 9); // 10 pixels are one unit of "Mouse X"
    // Nine frames of one unit each at 80/60 degrees a unit make 12 degrees.
    EXPECT_NEAR(Yaw(_player->Object()) - before, 9 * 80.0f / 60.0f, 0.05f);
    EXPECT_NEAR(_player->XRotation(), FirstPersonView::REST_PITCH, 1e-4f) << "a sideways drag keeps the pitch";
}

TEST_F(LookAroundTest, TheSameDragTurnsAsFarAtAnyFrameRate) {
    // A 60-pixel drag (6 units of "Mouse X") spread over a sixth of a second, on a slow phone, a 60 Hz one
    // and a 120 Hz one: the finger moved as far, so the view turns as far, 8 degrees.
    for (int framesPerSecond : {20, 60, 120}) {
        SCOPED_TRACE(framesPerSecond);
        // The clock is stepped by hand to get frames of different length. The 60 pixels are split
        // into 3 steps of 20, 10 of 6 or 20 of 3, and each time 6 units at 80/60 degrees make 8.
        const double frame = 1.0 / framesPerSecond;
        const int frames = framesPerSecond / 6;
        const float before = Yaw(_player->Object());
        InputInjector::PointerDown(_x, _y);
        GetClock().Advance(frame);
        GetEngine().RunFrame();
        for (int i = 0; i < frames; ++i) {
            _x += 60.0f / static_cast<float>(frames);
            InputInjector::PointerMove(_x, _y);
            GetClock().Advance(frame);
            GetEngine().RunFrame();
        }
        InputInjector::PointerUp(_x, _y);
        Frames(2);
        EXPECT_NEAR(Yaw(_player->Object()) - before, 8.0f, 0.05f);
    }
    // Frozen time (a panel that holds the game) turns nothing.
    Time::SetTimeScale(0.0f);
    const float before = Yaw(_player->Object());
    Drag(10.0f, 0.0f, 6);
    EXPECT_FLOAT_EQ(Yaw(_player->Object()), before);
    // The time scale is set through a static call, so it has to be put back by hand. The check
    // above is an EXPECT, so this line is reached even when it fails.
    Time::SetTimeScale(1.0f);
}

TEST_F(LookAroundTest, PitchStopsAtThirtyDegreesEitherWayWhileYawIsUnlimited) {
    // 800 pixels are 80 units, about 107 degrees if nothing stopped them, so the limit is surely
    // reached. Negative pitch looks up.
    Drag(0.0f, 20.0f, 40);
    EXPECT_FLOAT_EQ(_player->XRotation(), -30.0f);
    Vec3 look = _player->CameraTrans()->Forward();
    EXPECT_NEAR(std::asin(look.y) * MathUtil::RAD2DEG, 30.0f, 0.1f) << "pulling up looks up";
    // From one limit to the other is 60 degrees; 160 units ask for about 213.
    Drag(0.0f, -20.0f, 80);
    EXPECT_FLOAT_EQ(_player->XRotation(), 30.0f);
    float before = Yaw(_player->Object());
    Drag(30.0f, 0.0f, 100); // 400 degrees
    // Adding 720 keeps the value positive, since fmod takes the sign of its first argument. A turn
    // of 400 degrees then comes out as 40.
    float turned = std::fmod(Yaw(_player->Object()) - before + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 40.0f, 0.5f);
}

TEST_F(LookAroundTest, NoTurnWithoutTheButtonOrWhileLookAroundIsOff) {
    float before = Yaw(_player->Object());
    Drag(10.0f, 10.0f, 10, false);
    EXPECT_FLOAT_EQ(Yaw(_player->Object()), before) << "the mouse alone turns nothing";

    _player->RemoteRotate(false);
    Drag(10.0f, 10.0f, 10);
    EXPECT_FLOAT_EQ(Yaw(_player->Object()), before);
    EXPECT_FLOAT_EQ(_player->XRotation(), FirstPersonView::REST_PITCH);
    _player->RemoteRotate(true);
    // Three units make 4 degrees, enough to pass the limit of 3 and show that looking around works
    // again once switched on.
    Drag(10.0f, 0.0f, 3);
    EXPECT_GT(std::abs(Yaw(_player->Object()) - before), 3.0f);
}

TEST_F(LookAroundTest, TouchVariantTurnsWithTheFirstFingerOnly) {
    _player->SetTouchLookAround(true);
    EXPECT_FALSE(Input::MultiTouchEnabled()) << "the player switched multi-touch off";
    float before = Yaw(_player->Object());
    Frames(5);
    EXPECT_FLOAT_EQ(Yaw(_player->Object()), before) << "no finger, no turn";
    InputInjector::TouchBegin(1, 100, 400);
    Frames(1);
    InputInjector::TouchBegin(2, 300, 400);
    // The fingers move by equal amounts in opposite directions, so counting both would spoil the
    // sum. The first one alone gives 6 units, which is 8 degrees.
    for (int i = 1; i <= 6; ++i) {
        InputInjector::TouchMove(1, 100 + 10.0f * i, 400);
        InputInjector::TouchMove(2, 300 - 10.0f * i, 400);
        Frames(1);
    }
    EXPECT_NEAR(Yaw(_player->Object()) - before, 6 * 80.0f / 60.0f, 0.05f)
        << "the second finger is not reported";
    InputInjector::TouchEnd(1, 160, 400);
    InputInjector::TouchEnd(2, 240, 400);
    Frames(2);
}

TEST_F(LookAroundTest, StateUpdateRunsWhileLookAroundIsOff) {
    LevelData data = Straight(2, {{0, true}, {8, true}});
    // SetUp loaded a level with one room, which has to go before a level with somewhere to walk
    // takes its place.
    InFrame([&] { GetScene().Destroy(&_level->Object()); });
    Load(data);
    AddHostile(2);
    GameController::StartGameEvent();
    _player->RemoteRotate(false);
    ClearByHand(1);
    EXPECT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == 2; }));
}

TEST_F(LookAroundTest, MotionMadeBeforeThePressInTheSameFrameTurnsNothing) {
    struct Case {
        const char* name;
        float jump; // pixels the pointer moves just before it goes down
    };
    // If the jump counted, 40 pixels would turn the view by about 5 degrees and 230 by about 31,
    // so even the smaller one would be noticed.
    for (const Case& c : {Case{"a quick mouse move and click", 40.0f}, Case{"a teleported pointer", 230.0f}}) {
        SCOPED_TRACE(c.name);
        const float before = Yaw(_player->Object());
        const float pitch = _player->XRotation();
        _x += c.jump;
        InputInjector::PointerMove(_x, _y);
        InputInjector::PointerDown(_x, _y);
        Frames(1);
        EXPECT_FLOAT_EQ(Yaw(_player->Object()), before);
        EXPECT_FLOAT_EQ(_player->XRotation(), pitch);
        // Held, the next movement turns the view as before.
        _x += 10.0f;
        InputInjector::PointerMove(_x, _y);
        Frames(1);
        // Still measured from before the jump: one unit and no more shows that the jump was not
        // merely applied a frame late.
        EXPECT_NEAR(Yaw(_player->Object()) - before, 80.0f / 60.0f, 0.05f);
        InputInjector::PointerUp(_x, _y);
        Frames(2);
    }
}

// The walk carries the view: a path that turns brings the player into the next room facing it, not a wall.
class WalkTurnsTheViewTest : public PlayerWalkTest {
protected:
    // Starts the level, walks to the second room and lets the view settle there; the yaw on arrival.
    float WalkIntoRoomTwo(const LevelData& data) {
        Load(data);
        AddHostile(2);
        GameController::StartGameEvent();
        // Someone looking down at the floor before the walk is brought back level.
        _player->Turn(0.0f, 100.0f);
        // Makes sure the pitch really left its resting value; otherwise a later check that the
        // walk restored it would prove nothing.
        EXPECT_LT(_player->XRotation(), -20.0f);
        WalkToNextRoom();
        EXPECT_EQ(_player->State(), S::Playing);
        // Taken before the extra second, so callers can compare the yaw on arrival with the
        // settled one, which they read from the player afterwards.
        const float arrived = Yaw(_player->Object());
        Advance(1.0);
        return arrived;
    }
    bool OnScreen(const Vec3& world) const {
        Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        // A point behind the camera can still project to coordinates within the screen, so the
        // depth has to be positive as well.
        return s.z > 0.0f && s.x >= 0.0f && s.x <= static_cast<float>(Screen::Width()) && s.y >= 0.0f &&
               s.y <= static_cast<float>(Screen::Height());
    }
    // The remainder folds the difference into -180 to 180, so -179 against 179 gives 2 and not
    // 358.
    static float Off(float yaw, float wanted) { return std::fabs(std::remainder(yaw - wanted, 360.0f)); }
};

TEST_F(WalkTurnsTheViewTest, AfterATurnThePlayerFacesTheRoomItEnters) {
    struct Case {
        const char* what;
        Vec3 corner, stop, unit; // the path: start, corner, second stop point; a unit in room two
        float yaw;               // along the last segment
    };
    const Case cases[] = {
        {"turns right", Vec3(0, 0, 8), Vec3(8, 0, 8), Vec3(14, 1, 8), 90.0f},
        {"turns left", Vec3(0, 0, 8), Vec3(-8, 0, 8), Vec3(-14, 1, 9), -90.0f},
        {"turns right by a short last leg", Vec3(0, 0, 8), Vec3(1.5f, 0, 8), Vec3(7, 1, 7), 90.0f},
    };
    for (const Case& c : cases) {
        LevelData data = Straight(2, {{0, true}});
        // The corner is a plain point: the player passes it and has to turn while walking, not
        // while standing in a room.
        data.path.push_back({c.corner, false});
        data.path.push_back({c.stop, true});
        const float arrived = WalkIntoRoomTwo(data);
        EXPECT_LT(Off(arrived, c.yaw), 45.0f) << c.what << ": already turning on the way";
        EXPECT_LT(Off(Yaw(_player->Object()), c.yaw), 3.0f) << c.what;
        // Only the position is tested; no unit is created there.
        EXPECT_TRUE(OnScreen(c.unit)) << c.what;
        EXPECT_NEAR(_player->XRotation(), FirstPersonView::REST_PITCH, 0.5f) << c.what << ": back at the resting view";
        InFrame([&] { GetScene().Destroy(&_level->Object()); });
    }
}

TEST_F(WalkTurnsTheViewTest, ViewTurnsSmoothlyWhileWalkingAndAStraightPathKeepsTheYaw) {
    LevelData straight = Straight(2, {{0, true}, {5, false}, {12, true}});
    straight.playerYaw = 0.0f;
    WalkIntoRoomTwo(straight);
    EXPECT_LT(Off(Yaw(_player->Object()), 0.0f), 0.01f) << "a straight walk keeps the yaw it had";
    InFrame([&] { GetScene().Destroy(&_level->Object()); });

    LevelData turning = Straight(2, {{0, true}, {6, false}});
    turning.path.push_back({Vec3(10, 0, 6), true});
    Load(turning);
    AddHostile(2);
    GameController::StartGameEvent();
    ClearByHand(1);
    float last = Yaw(_player->Object());
    float biggestStep = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
        float now = Yaw(_player->Object());
        // Off keeps a step across 180 degrees from looking like a snap of nearly a full turn.
        biggestStep = std::max(biggestStep, Off(now, last));
        last = now;
        return _level->CurrentRoomIndex() == 2;
    }));
    // Without a lower bound a view that never turned would pass the smoothness check below.
    EXPECT_GT(biggestStep, 0.5f) << "the view turned on the way";
    // The rate is in degrees per second and a frame lasts a sixtieth of one; the 0.01 allows for
    // rounding.
    EXPECT_LE(biggestStep, PlayerController::STEER_MAX_RATE / 60.0f + 0.01f) << "no snap";
}

TEST_F(WalkTurnsTheViewTest, TheLevelStartsAtItsOwnYawAndALookInTheRoomEndsTheTurn) {
    LevelData data = Straight(2, {{0, true}, {8, false}});
    data.path.push_back({Vec3(1.5f, 0, 8), true});
    data.playerYaw = 30.0f;
    Load(data);
    // Checked before StartGameEvent, while no walk has had a chance to turn the view.
    EXPECT_NEAR(Yaw(_player->Object()), 30.0f, 0.01f) << "the level's starting yaw stands";
    AddHostile(2);
    GameController::StartGameEvent();
    WalkToNextRoom();
    // The player drags the view the other way as soon as the room begins: the drag wins.
    InputInjector::PointerMove(200, 400);
    InputInjector::PointerDown(200, 400);
    Frames(1);
    for (int i = 0; i < 30; ++i) {
        // The path bends right and the drag goes left: 30 steps of 10 pixels are 30 units, or 40
        // degrees, and end at x = -100, where the button is released.
        InputInjector::PointerMove(200.0f - 10.0f * (i + 1), 400);
        Frames(1);
    }
    InputInjector::PointerUp(-100, 400);
    const float afterDrag = Yaw(_player->Object());
    // A second without input gives a leftover turn time to show itself; the yaw must not move at
    // all.
    Advance(1.0);
    EXPECT_FLOAT_EQ(Yaw(_player->Object()), afterDrag) << "the walk's turn does not pull the view back";
}
