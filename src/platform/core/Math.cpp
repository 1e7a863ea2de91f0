#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace {
// Wraps an angle into [0, 360); rounding must not leave 360 itself.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

Quat AxisRotation(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * MathUtil::DEG2RAD, axis);
}

// The shortest turn that takes +z onto the unit vector to.
Quat TurnFromForward(const Vec3& to) {
    float dot = to.z;
    if (dot < -0.999999f) return Quat(0, 0, 1, 0);
    Vec3 axis = glm::cross(Vec3(0, 0, 1), to);
    return glm::normalize(Quat(1.0f + dot, axis.x, axis.y, axis.z));
}
} // namespace

namespace MathUtil {

Quat Euler(const Vec3& degrees) {
    return AxisRotation(degrees.y, Vec3(0, 1, 0)) * AxisRotation(degrees.x, Vec3(1, 0, 0)) *
           AxisRotation(degrees.z, Vec3(0, 0, 1));
}

Vec3 EulerAngles(const Quat& q) {
    // The matrix of Ry * Rx * Rz; glm indexes it [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: all of it goes to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 z = forward / length;
    Vec3 x = glm::cross(up, z);
    float xLength = glm::length(x);
    // Up along forward gives no plane to work in: take the shortest turn from +z instead.
    if (xLength < 1e-6f) return TurnFromForward(z);
    x /= xLength;
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat YawRotation(float x, float z) {
    // For the heading angle a (sin a = x / l, cos a = z / l) the quaternion is (cos a/2, 0, sin a/2, 0),
    // proportional to (l + z, x) and, facing backwards where l + z loses its digits, to (|x|, +-(l - z)).
    const float l = std::sqrt(x * x + z * z);
    float w = l + z;
    float y = x;
    if (z < 0.0f) {
        w = std::abs(x);
        y = x < 0.0f ? z - l : l - z;
    }
    const float n = std::sqrt(w * w + y * y);
    return Quat(w / n, 0.0f, y / n, 0.0f);
}

float Angle(const Quat& a, const Quat& b) {
    float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * RAD2DEG;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance)) return target;
    return current + delta / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

Color Hex(unsigned rgb, float alpha) {
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return Color(channel(16), channel(8), channel(0), alpha);
}

} // namespace MathUtil
