/*
 * Reports units that the player could not see when their room starts. For each unit an eye is
 * placed at the room's stop point, turned the way the player arrives, and the unit's middle and
 * head are projected onto the screen for each aspect in ASPECTS. The camera numbers come in as a
 * View, which OfTheGame fills from the first-person view's constants.
 */
#include "level/LevelViewRule.h"

#include "level/FirstPersonView.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float DEG = 3.14159265f / 180.0f;

// A unit's body above its feet at scale 1: a flyer's middle is where it is placed.
struct Body {
    float bottom;
    float top;
};
Body BodyOf(UnitVariant variant) {
    switch (variant) {
    case UnitVariant::Fly: return {-0.45f, 0.45f};
    case UnitVariant::Speaker: return {0.0f, 1.5f};
    case UnitVariant::Summoner: return {0.0f, 1.3f};
    case UnitVariant::Boss: return {0.0f, 2.4f};
    case UnitVariant::Ground: break;
    }
    return {0.0f, 1.05f};
}

std::string AspectName(float aspect) {
    // Only tells the two shapes apart: 9:16 is 0.5625 and 9:21 about 0.43.
    return aspect > 0.5f ? "9:16" : "9:21";
}

// Why a unit cannot be seen when its room starts, or "" when it can.
std::string OutOfSight(const UnitSpawn& unit, const LevelData& level, const LevelViewRule::View& view) {
    // The boss is judged from the first stop point, whatever its room field holds.
    const int room = unit.variant == UnitVariant::Boss ? 1 : unit.room;
    const Vec3 stop = LevelViewRule::RoomStop(level, room);
    const Vec3 eye = stop + Vec3(0.0f, view.eyeHeight, 0.0f);
    const float yaw = LevelViewRule::RoomYaw(level, room);
    const Body body = BodyOf(unit.variant);
    // Body heights grow with the scale: a ground unit at scale 2 has its middle 1.05 and its head
    // 2.1 above its feet.
    const Vec3 middle = unit.position + Vec3(0.0f, (body.bottom + body.top) * 0.5f * unit.scale, 0.0f);
    const Vec3 head = unit.position + Vec3(0.0f, body.top * unit.scale, 0.0f);
    for (float aspect : LevelViewRule::ASPECTS) {
        const auto seen = LevelViewRule::Project(view, aspect, eye, yaw, middle);
        const std::string where = " of the " + AspectName(aspect) + " view from room " + std::to_string(room) +
                                  "'s stop point";
        // Only the middle has to be inside, so a unit partly cut off by the edge still counts as
        // seen.
        if (!seen.inFront || seen.x < 0.0f || seen.x > 1.0f || std::fabs(seen.belowMiddle) > seen.halfHeightInWidths)
            return "starts outside" + where;
        const auto top = LevelViewRule::Project(view, aspect, eye, yaw, head);
        // belowMiddle grows downwards, so this holds when even the head is lower than the remote's
        // top edge. A unit whose head shows above it passes.
        if (seen.x >= view.remoteLeft && seen.x <= view.remoteRight && top.belowMiddle > view.remoteTopBelowMiddle)
            return "starts behind the remote" + where;
    }
    return "";
}
} // namespace

LevelViewRule::View LevelViewRule::View::OfTheGame() {
    View view;
    view.eyeHeight = FirstPersonView::EYE_HEIGHT;
    view.restPitch = FirstPersonView::REST_PITCH;
    view.horizontalFov = FirstPersonView::HORIZONTAL_FOV;
    view.minVerticalFov = FirstPersonView::MIN_VERTICAL_FOV;
    view.remoteLeft = FirstPersonView::REMOTE_LEFT;
    view.remoteRight = FirstPersonView::REMOTE_RIGHT;
    view.remoteTopBelowMiddle = FirstPersonView::REMOTE_TOP_BELOW_MIDDLE;
    return view;
}

LevelViewRule::OnScreen LevelViewRule::Project(const View& view, float aspect, const Vec3& eye, float yaw,
                                               const Vec3& point) {
    const Vec3 d = point - eye;
    const float s = std::sin(yaw * DEG), c = std::cos(yaw * DEG);
    // Into the player's frame (x right, z ahead), then tipped down by the resting pitch.
    const float x = d.x * c - d.z * s;
    // At yaw 90 a point 5 along x gives x 0 and ahead 5: straight in front.
    const float ahead = d.x * s + d.z * c;
    const float p = view.restPitch * DEG;
    const float y = d.y * std::cos(p) + ahead * std::sin(p);
    const float z = -d.y * std::sin(p) + ahead * std::cos(p);
    OnScreen out;
    // The view keeps its width; on a screen too wide for the least height, the height holds instead.
    float halfWidth = std::tan(view.horizontalFov * 0.5f * DEG);
    const float minHalfHeight = std::tan(view.minVerticalFov * 0.5f * DEG);
    // Half the width divided by the aspect is half the height. At 0.5625 a half width of 0.3 gives
    // 0.533; if the least is 0.6, the width grows to 0.3375.
    if (halfWidth / aspect < minHalfHeight) halfWidth = minHalfHeight * aspect;
    out.halfHeightInWidths = 0.5f / aspect;
    // A point level with the eye or behind it has no place on screen; leaving here also keeps the
    // divisions below from dividing by zero.
    if (z <= 0.0f) return out;
    out.inFront = true;
    // 0 is the left edge, 0.5 the middle and 1 the right edge. Heights below use the same unit,
    // screen widths.
    out.x = 0.5f + 0.5f * (x / z) / halfWidth;
    out.belowMiddle = -0.5f * (y / z) / halfWidth;
    return out;
}

Vec3 LevelViewRule::RoomStop(const LevelData& level, int room) {
    int seen = 0;
    // Stops are counted from 1, like rooms. With too few stops the first path point serves, and
    // with no path the origin.
    for (const PathPointData& point : level.path)
        if (point.stop && ++seen == room) return point.position;
    return level.path.empty() ? Vec3(0.0f) : level.path.front().position;
}

float LevelViewRule::RoomYaw(const LevelData& level, int room) {
    // The view turns to face the way the player walked in along the path's last stretch.
    int seen = 0;
    for (size_t i = 0; i < level.path.size(); ++i) {
        if (!level.path[i].stop || ++seen != room) continue;
        // Walks back from the stop to the nearest point more than 0.01 away on the ground, as a
        // shorter step gives no reliable direction. A step along +x gives 90 degrees, along +z 0.
        // A stop that opens the path has nothing before it and falls back to playerYaw.
        for (size_t j = i; j-- > 0;) {
            const Vec3 along = level.path[i].position - level.path[j].position;
            if (along.x * along.x + along.z * along.z > 1e-4f) return std::atan2(along.x, along.z) / DEG;
        }
        break;
    }
    return level.playerYaw;
}

void LevelViewRule::Check(const LevelData& level, const View& view, std::vector<ContentProblem>& problems) {
    for (size_t i = 0; i < level.units.size(); ++i) {
        const UnitSpawn& unit = level.units[i];
        // Units marked this way are meant to be searched for, so being out of view is no fault.
        if (unit.lookFor) continue;
        const std::string why = OutOfSight(unit, level, view);
        if (!why.empty())
            problems.push_back({"units[" + std::to_string(i) + "]",
                                why + ": the player cannot see it coming (mark it \"lookFor\": true if the "
                                      "player is meant to look round for it)"});
    }
    if (level.boss && !level.boss->lookFor) {
        const std::string why = OutOfSight(*level.boss, level, view);
        if (!why.empty()) problems.push_back({"boss", why + ": the player must see the boss"});
    }
}
