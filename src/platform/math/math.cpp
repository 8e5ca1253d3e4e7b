#include "platform/math/math.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hunt {

namespace {

constexpr float kMinSmoothTime = 0.0001f;
constexpr float kNormalizeEpsilon = 1e-5f;
// Below this cos(pitch) yaw and roll turn about the same axis, and a float quaternion built at exactly
// ±90 still carries ~1e-7 of noise here: splitting the turn between them would read that noise, so
// the whole turn goes to yaw. The cost is a round-trip error of at most ~0.001 degrees.
constexpr double kGimbalCos = 1e-5;

float wrap360(double deg) {
    double w = std::fmod(deg, 360.0);
    if (w < 0.0) w += 360.0;
    const float f = static_cast<float>(w);
    // -1e-9 wraps to 359.999999999, which rounds to 360 in float.
    return f >= 360.0f ? 0.0f : f;
}

Quat normalizedOrIdentity(Quat q) {
    const float len = glm::length(q);
    if (!(len > 0.0f) || !std::isfinite(len)) return kQuatIdentity;
    return q / len;
}

// Interpolates along the shorter arc; t is not clamped so rotateTowards can reuse it.
Quat slerpUnclamped(Quat a, Quat b, float t) {
    a = normalizedOrIdentity(a);
    b = normalizedOrIdentity(b);
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // Nearly identical: sin(theta) is too small to divide by, and a straight line is exact enough.
    if (cosTheta > 0.9995f) return normalizedOrIdentity(a + (b - a) * t);
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return normalizedOrIdentity(a * wa + b * wb);
}

}  // namespace

// ---- scalars ----

float clamp01(float v) {
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    assert(length > 0.0f);
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length, which is the same place as 0.
    if (r >= length || r < 0.0f) return 0.0f;
    return r;
}

float floatMod(float a, float b) { return std::fmod(a, b); }

float deltaAngle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

// Critically damped spring after Lowe's "Critically Damped Ease-In/Ease-Out Smoothing" (Game
// Programming Gems 4): exact for a spring of angular frequency omega, with exp(-x) replaced by a
// cubic that stays accurate for the large steps a slow frame produces.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Chasing a target no further than maxSpeed * smoothTime away keeps the steady speed at maxSpeed.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    Vec3 change = current - target;
    const float changeLen = glm::length(change);
    if (changeLen > maxChange) change *= maxChange / changeLen;
    target = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;

    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Vec3(0.0f);
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

// ---- vectors ----

float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
float distance(Vec2 a, Vec2 b) { return glm::length(a - b); }
float magnitude(Vec3 v) { return glm::length(v); }
float magnitude(Vec2 v) { return glm::length(v); }

Vec3 normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > kNormalizeEpsilon ? v / len : Vec3(0.0f);
}

Vec2 normalized(Vec2 v) {
    const float len = glm::length(v);
    return len > kNormalizeEpsilon ? v / len : Vec2(0.0f);
}

float vecAngle(Vec3 a, Vec3 b) {
    if (glm::length(a) == 0.0f || glm::length(b) == 0.0f) return 0.0f;
    // atan2 keeps small angles that acos of a dot product rounds to zero.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg;
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float nn = glm::dot(planeNormal, planeNormal);
    if (!(nn > 0.0f)) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / nn);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len == 0.0f || len <= maxDelta) return target;
    return current + d * (maxDelta / len);
}

// ---- rotations ----

Quat eulerToQuat(Vec3 degrees) {
    // Doubles so that large inputs (e.g. 720 + 30) lose no precision converting to radians.
    const glm::dvec3 r = glm::radians(glm::dvec3(degrees));
    const glm::dquat qx = glm::angleAxis(r.x, glm::dvec3(1, 0, 0));
    const glm::dquat qy = glm::angleAxis(r.y, glm::dvec3(0, 1, 0));
    const glm::dquat qz = glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
    return Quat(qy * qx * qz);
}

Vec3 quatToEuler(Quat qf) {
    glm::dquat q(qf);
    const double len = glm::length(q);
    if (!(len > 0.0)) return Vec3(0.0f);
    q /= len;
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // Entries of R = Ry * Rx * Rz that isolate each angle:
    //   m12 = -sin(x); m02, m22 = sin(y)cos(x), cos(y)cos(x); m10, m11 = cos(x)sin(z), cos(x)cos(z).
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // atan2 rather than asin(-m12): asin loses most of its precision near ±90.
    const double pitch = std::atan2(-m12, cosX);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosX > kGimbalCos) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // With z = 0 the top row reads (cos y, sin(x) sin y, ...).
        const double sinX = -m12 < 0.0 ? -1.0 : 1.0;
        yaw = std::atan2(sinX * m01, m00);
    }
    return Vec3(wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll)));
}

Quat angleAxis(float deg, Vec3 axis) {
    const float len = glm::length(axis);
    if (!(len > 0.0f)) return kQuatIdentity;
    return glm::angleAxis(deg * kDegToRad, axis / len);
}

Quat lookRotation(Vec3 forwardDir, Vec3 upHint) {
    const float fLen = glm::length(forwardDir);
    if (!(fLen > 0.0f)) return kQuatIdentity;
    const Vec3 f = forwardDir / fLen;

    Vec3 r = glm::cross(upHint, f);
    const float rLen = glm::length(r);
    if (!(rLen > 1e-6f * std::max(glm::length(upHint), 1.0f))) {
        // Up gives no hint about roll here; the shortest turn from +Z is the least surprising.
        const Vec3 z(0.0f, 0.0f, 1.0f);
        const float c = glm::dot(z, f);
        if (c < -0.9999f) return Quat(0.0f, 0.0f, 1.0f, 0.0f);  // straight back: half-turn about +Y
        return normalizedOrIdentity(Quat(1.0f + c, glm::cross(z, f)));
    }
    r /= rLen;
    const Vec3 u = glm::cross(f, r);
    // Columns are where +X, +Y, +Z land.
    const glm::mat3 m(r, u, f);
    return normalizedOrIdentity(glm::quat_cast(m));
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

float quatAngle(Quat a, Quat b) {
    const Quat d = glm::conjugate(normalizedOrIdentity(a)) * normalizedOrIdentity(b);
    // atan2 of the vector part keeps precision for small angles, where acos(w) does not.
    const float s = glm::length(Vec3(d.x, d.y, d.z));
    return 2.0f * std::atan2(s, std::fabs(d.w)) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = quatAngle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return normalizedOrIdentity(to);
    return slerpUnclamped(from, to, maxDegrees / angle);
}

Vec3 forward(Quat q) { return q * Vec3(0.0f, 0.0f, 1.0f); }
Vec3 right(Quat q) { return q * Vec3(1.0f, 0.0f, 0.0f); }
Vec3 up(Quat q) { return q * Vec3(0.0f, 1.0f, 0.0f); }
Vec3 transformDirection(Quat q, Vec3 v) { return q * v; }

}  // namespace hunt
