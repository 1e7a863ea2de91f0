#pragma once
// Where a level's units show on the screen when their room starts, from the game's own camera and
// remote numbers: a unit that starts outside the view, or behind the remote the player holds, is one the
// player cannot see coming. The checker names each one, unless the level marks it "lookFor" (the player
// is meant to look round for it).
#include "level/LevelData.h"

#include <string>
#include <vector>

class LevelViewRule {
public:
    // The resting view and the remote's place on the screen.
    struct View {
        float eyeHeight = 0.0f;
        float restPitch = 0.0f;      // degrees below the horizon
        float horizontalFov = 0.0f;  // degrees, the view's width kept on every portrait screen
        float minVerticalFov = 0.0f; // the least height of the view, degrees
        float remoteLeft = 0.0f;     // share of the screen's width from the left edge
        float remoteRight = 0.0f;
        float remoteTopBelowMiddle = 0.0f; // in screen widths
        // The game's own: the camera's and the remote's numbers.
        static View OfTheGame();
    };
    // Screen shapes the rule holds at: width over height.
    static constexpr float ASPECTS[] = {9.0f / 16.0f, 9.0f / 21.0f};

    // Where a point shows: x as a share of the screen's width, y as screen widths below the middle.
    struct OnScreen {
        bool inFront = false;
        float x = 0.0f;
        float belowMiddle = 0.0f;
        float halfHeightInWidths = 0.0f; // the screen's half height at this aspect, in widths
    };
    static OnScreen Project(const View& view, float aspect, const Vec3& eye, float yaw, const Vec3& point);

    // Adds a problem for each unit (and the boss) that starts out of sight.
    static void Check(const LevelData& level, const View& view, std::vector<ContentProblem>& problems);

    // The way the player faces on reaching room's stop point (1-based); the level's start yaw for room 1.
    static float RoomYaw(const LevelData& level, int room);
    static Vec3 RoomStop(const LevelData& level, int room);
};
