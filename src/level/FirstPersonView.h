#pragma once
// What the player sees and where the remote sits in it: the one place these numbers live. The level
// checker reads them to tell where on screen a unit starts, and the remote's builder and the player's
// camera are made from them.
//
// The view keeps its width on every portrait phone: a taller screen shows more floor and sky, never less
// of the room's width. Pixel offsets from the screen's middle therefore scale with the screen's width
// alone, so the remote and everything near it keep their place on a 9:16, a 9:19.5 and a 9:21 phone.
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace FirstPersonView {
// The eye above the player's feet.
constexpr float EYE_HEIGHT = 1.6f;
// The view's width, degrees; on a screen wider than 9:16 its height holds instead.
constexpr float HORIZONTAL_FOV = 36.0f;
constexpr float MIN_VERTICAL_FOV = 60.0f;
// At rest the view looks this far below the horizon (degrees; the camera's pitch about its x axis, which
// looks down when positive): the room's floor and the walkers on it fill the middle of the screen, and a
// walker coming straight at the player keeps its head above the remote until it is about 2 m away.
constexpr float REST_PITCH = 9.5f;

// The ray leaves the remote's tip towards this point of the resting view: AIM_AHEAD in front of the
// player's feet, AIM_HEIGHT above the floor. It passes a walker's body (1.05 m tall) from about 3 m to
// about 13 m away, where a room's units stand and come from.
constexpr float AIM_AHEAD = 9.0f;
constexpr float AIM_HEIGHT = 0.55f;

// The remote in the camera's space (metres; +x right, +y up, +z ahead), its tilt (degrees, applied z,
// then x, then y) and the scale it is drawn at.
constexpr float HAND_X = 0.13f;
constexpr float HAND_Y = -0.278f;
constexpr float HAND_Z = 0.78f;
constexpr float HAND_TILT_X = -42.0f;
constexpr float HAND_TILT_Y = -6.0f;
constexpr float HAND_TILT_Z = -2.0f;
constexpr float HAND_SCALE = 1.33f;

// Where the remote shows on screen, checked against its drawn model: x as shares of the screen's width
// from the left edge; y as the distance below the screen's middle in screen widths (its top, the highest
// point of the model, and its lowest tap area's bottom edge).
// The grip runs off the right edge. At rest a walker's head (1.05 m) 2 m away shows 0.158 widths below
// the middle, above the remote's top.
constexpr float REMOTE_LEFT = 0.53f;
constexpr float REMOTE_RIGHT = 1.0f;
constexpr float REMOTE_TOP_BELOW_MIDDLE = 0.17f;
constexpr float REMOTE_TAPS_BOTTOM_BELOW_MIDDLE = 0.73f;

// The bottom banner's height in screen widths (it spans the width of the screen).
constexpr float BANNER_HEIGHT_IN_WIDTHS = 160.0f / 1080.0f;

// The camera's vertical field of view (degrees) on a screen of this width over height.
inline float VerticalFov(float aspect) {
    const float halfWidth = std::tan(HORIZONTAL_FOV * 0.5f * MathUtil::DEG2RAD);
    const float fromWidth = 2.0f * std::atan(halfWidth / std::max(aspect, 0.01f)) * MathUtil::RAD2DEG;
    return std::max(fromWidth, MIN_VERTICAL_FOV);
}
} // namespace FirstPersonView
