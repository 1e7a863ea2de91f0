#pragma once
// Vector maths for the whole game. World axes: +x right, +y up, +z forward; angles in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4; // r, g, b, a in [0, 1]

namespace MathUtil {
constexpr float PI = 3.14159265358979f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), for a rotation built as Euler() builds it.
Vec3 EulerAngles(const Quat& q);
// Rotation that looks along forward with up as close to the given up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// The turn about +y alone that faces the ground direction (x, z), of any length above 0: the rotation
// LookRotation((x, 0, z)) gives, worked out in closed form (a unit turning every tick). w is never negative.
Quat YawRotation(float x, float z);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
Color Hex(unsigned rgb, float alpha = 1.0f);
} // namespace MathUtil
