#pragma once

// The engine's maths vocabulary. World axes: Y up, +Z forward, +X right (left-handed).
// Every angle that crosses this API is in degrees; radians stay inside the .cpp.
// Quaternions use GLM's algebra: `q * v` rotates v, `a * b` applies b first, then a.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <limits>

namespace hunt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;  // linear 0..1; the default is opaque white
    bool operator==(const Color&) const = default;
};

// GLM leaves a default-constructed quat uninitialised: start rotations from this.
// Note GLM's constructor order is (w, x, y, z).
inline constexpr Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Pass as `maxSpeed` to smoothDamp for an unlimited speed.
inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// ---- scalars ----

/// Clamps to [0, 1]; NaN stays NaN.
float clamp01(float v);
/// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
/// a + (b - a) * t for any t (extrapolates).
float lerpUnclamped(float a, float b, float t);
/// Where v lies between a and b as a factor clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Wraps t into [0, length): t - floor(t / length) * length. length must be > 0 (e.g. 360).
float repeat(float t, float length);
/// Remainder with the sign of the dividend (std::fmod): floatMod(-5.5, 2) == -1.5.
float floatMod(float a, float b);
/// Shortest signed difference from a to b, degrees, in [-180, 180]: deltaAngle(350, 10) == 20.
float deltaAngle(float a, float b);
/// Interpolates degrees the shorter way round, t clamped; the result is not wrapped (350→10 passes 360).
float lerpAngle(float a, float b, float t);
/// Steps current toward target by at most maxDelta (units per call), never past it.
float moveTowards(float current, float target, float maxDelta);
/// moveTowards for degrees the shorter way round; lands exactly on target when within maxDelta.
float moveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped spring toward target. smoothTime: seconds to roughly reach it (≥ 0.0001, e.g. 0.3);
/// maxSpeed: units/s cap (kNoSpeedLimit for none); deltaTime: seconds this step covers (frame or
/// smoothed frame time). velocity is the spring's state (units/s), carried between calls.
/// Never overshoots: landing past target returns target with zero velocity.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// smoothDamp on a point; maxSpeed caps the speed along the path, overshoot is judged along it too.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);
/// smoothDamp on degrees the shorter way round (velocity in degrees/s); the result is not wrapped.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

// ---- vectors ----

/// Euclidean distance, metres.
float distance(Vec3 a, Vec3 b);
float distance(Vec2 a, Vec2 b);
/// Length of v.
float magnitude(Vec3 v);
float magnitude(Vec2 v);
/// Unit vector along v; vectors shorter than 1e-5 give zero rather than noise or NaN.
Vec3 normalized(Vec3 v);
Vec2 normalized(Vec2 v);
/// Unsigned angle between two directions, degrees in [0, 180]; 0 when either is zero.
float vecAngle(Vec3 a, Vec3 b);
/// v with its component along planeNormal removed (normal need not be unit; zero normal returns v).
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
/// Component-wise lerp with t clamped to [0, 1].
Vec3 lerp(Vec3 a, Vec3 b, float t);
/// Steps current toward target along the straight line by at most maxDelta metres, never past it.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

// ---- rotations ----

/// Euler degrees (x pitch, y yaw, z roll) applied about Z first, then X, then Y: q = qY * qX * qZ.
Quat eulerToQuat(Vec3 degrees);
/// Inverse of eulerToQuat, each angle in [0, 360); x is within 90 of 0. At x = ±90 (gimbal lock) z is 0
/// and y carries the combined turn, so the rotation, not the triple, round-trips.
Vec3 quatToEuler(Quat q);
/// Rotation of deg degrees about axis (any length; a zero axis gives identity). Positive angles turn
/// +Z toward +X about +Y, i.e. clockwise seen from above.
Quat angleAxis(float deg, Vec3 axis);
/// Rotation that maps +Z onto forward, with its up as close to `up` as possible. A zero forward gives
/// identity; a forward parallel to up takes the shortest turn from +Z.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
/// Spherical interpolation the shorter way round, t clamped to [0, 1]; result is unit length.
Quat slerp(Quat a, Quat b, float t);
/// Angle of the turn from a to b, degrees in [0, 180].
float quatAngle(Quat a, Quat b);
/// Turns from toward to by at most maxDegrees (degrees per call), never past it.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// q applied to +Z / +X / +Y.
Vec3 forward(Quat q);
Vec3 right(Quat q);
Vec3 up(Quat q);
/// Direction v expressed in world space for an object rotated by q (length preserved).
Vec3 transformDirection(Quat q, Vec3 v);

}  // namespace hunt
