#include "LevelPlayTest.h"

#include "game/GameController.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"

#include <cmath>

namespace {
using S = PlayerState;

float Yaw(const GameObject& o) {
    Vec3 f = o.Forward();
    return std::atan2(f.x, f.z) * MathUtil::RAD2DEG;
}
} // namespace

class PlayerWalkTest : public LevelPlayTest {
protected:
    // Starts the level, clears the current room and runs until the next room is entered; the stop z.
    float WalkToNextRoom() {
        int room = _level->CurrentRoomIndex();
        ClearByHand(room);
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
        InFrame([&] { GetScene().Destroy(&_level->Object()); });
    }
}

TEST_F(PlayerWalkTest, RunningIsASeriesOfHopsAlongTheSegment) {
    LevelData data = Straight(2, {{0, true}, {12, true}});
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
        bool up = p.y > 0.05f;
        if (wasUp && !up) ++landings;
        wasUp = up;
        EXPECT_LE(p.z, 12.0f + 1e-3f);
        return _level->CurrentRoomIndex() == 2;
    }));
    EXPECT_GT(highest, 0.3f) << "each ground contact gives an upward speed";
    EXPECT_GE(landings, 3);
    EXPECT_NEAR(PlayerPosition().x, 3.0f, 0.15f);
}

TEST_F(PlayerWalkTest, AtTheLastPointThePlayerStaysMoving) {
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
    void SetUp() override {
        Load(Straight(1, {{0, true}}));
        InputInjector::PointerMove(200, 400);
        Frames(1);
    }
    // Drags the mouse by (dx, dy) pixels per frame for n frames, button held or not.
    void Drag(float dx, float dy, int n, bool held = true) {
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
    float _x = 200, _y = 400;
};

TEST_F(LookAroundTest, OneUnitOfPointerPerFrameTurnsAboutOneAndAThirdDegrees) {
    float before = Yaw(_player->Object());
    Drag(10.0f, 0.0f, 9); // 10 pixels are one unit of "Mouse X"
    EXPECT_NEAR(Yaw(_player->Object()) - before, 9 * 80.0f / 60.0f, 0.05f);
    EXPECT_NEAR(_player->XRotation(), 0.0f, 1e-4f);
}

TEST_F(LookAroundTest, PitchStopsAtThirtyDegreesEitherWayWhileYawIsUnlimited) {
    Drag(0.0f, 20.0f, 40);
    EXPECT_FLOAT_EQ(_player->XRotation(), -30.0f);
    Vec3 look = _player->CameraTrans()->Forward();
    EXPECT_NEAR(std::asin(look.y) * MathUtil::RAD2DEG, 30.0f, 0.1f) << "pulling up looks up";
    Drag(0.0f, -20.0f, 80);
    EXPECT_FLOAT_EQ(_player->XRotation(), 30.0f);
    float before = Yaw(_player->Object());
    Drag(30.0f, 0.0f, 100); // 400 degrees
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
    EXPECT_FLOAT_EQ(_player->XRotation(), 0.0f);
    _player->RemoteRotate(true);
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
        EXPECT_NEAR(Yaw(_player->Object()) - before, 80.0f / 60.0f, 0.05f);
        InputInjector::PointerUp(_x, _y);
        Frames(2);
    }
}
