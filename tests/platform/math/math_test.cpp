/*
 * Pins the conventions of the math library: angles in degrees, left-handed axes with +Z forward,
 * and quaternions where q and -q are the same rotation. Scalar helpers come first, then the
 * smoothDamp springs, vectors and rotations. Most tests compare with worked values; the spring
 * tests step a simulation frame by frame, feeding position and velocity back in, and the Euler
 * order is also checked against plain matrix rotations. Edge inputs such as zero vectors, zero
 * time steps and gimbal lock have fixed results that callers can rely on.
 */
#include "platform/math/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hunt {
namespace {

// Absolute tolerance. Floats near 360 are about 3e-5 apart, so for angles this leaves only about
// three representable steps.
constexpr float kEps = 1e-4f;

// Compares each component on its own, so eps bounds the error per axis, not the length of the
// difference.
void expectVecNear(Vec3 expected, Vec3 actual, float eps = kEps) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

// Same rotation, allowing for q and -q.
void expectSameRotation(Quat expected, Quat actual, float eps = 1e-4f) {
    // The dot of two unit quaternions is the cosine of half the angle between them, so eps is not
    // in degrees: 1e-4 accepts about 1.6 degrees, 1e-5 about 0.5.
    EXPECT_NEAR(std::fabs(glm::dot(expected, actual)), 1.0f, eps)
        << "expected (w" << expected.w << " " << expected.x << " " << expected.y << " " << expected.z
        << ") got (w" << actual.w << " " << actual.x << " " << actual.y << " " << actual.z << ")";
}

// Rotations written out as matrices, independent of the quaternion code under test.
Vec3 rotX(Vec3 v, float deg) {
    // A positive angle turns +Y toward +Z, so 90 takes (0, 0, 1) to (0, -1, 0): forward tips down.
    const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
Vec3 rotY(Vec3 v, float deg) {
    // A positive angle turns +Z toward +X, which is why the sine signs are swapped compared with
    // rotX and rotZ.
    const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
Vec3 rotZ(Vec3 v, float deg) {
    // A positive angle turns +X toward +Y.
    const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// ---- scalars ----

TEST(MathScalar, DeltaAngleTakesTheShortWayAndStaysInRange) {
    struct Case {
        float a, b, expected;
    };
    // The result is b - a wrapped to a half turn either way: 0 to 190 is -170. Whole turns drop
    // out, so 0 to 540 leaves 180, which keeps its positive sign.
    const Case cases[] = {
        {350, 10, 20},  {10, 350, -20}, {0, 190, -170}, {0, 540, 180},   {-720, 30, 30},
        {90, 90, 0},    {0, -10, -10},  {1080, 1, 1},   {-179, 179, -2}, {179, -179, 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(deltaAngle(c.a, c.b), c.expected, kEps) << c.a << " -> " << c.b;
    }
    EXPECT_FLOAT_EQ(std::fabs(deltaAngle(0, 180)), 180.0f);
    // A difference a hair below a full turn must not come back as 360.
    const float d = deltaAngle(10.0f, 10.0f - 1e-6f);
    // Floats near 360 are too coarse to hold 360 - 1e-6, so a wrap that adds 360 to the tiny
    // negative difference rounds to a full turn.
    EXPECT_GE(d, -180.0f);
    EXPECT_LE(d, 180.0f);
    EXPECT_NEAR(d, 0.0f, 1e-3f);
}

TEST(MathScalar, LerpAngleCrossesZeroAndClampsT) {
    // The result is a plus t times the short difference and is not wrapped back: 350 + 20 * 0.5 =
    // 360, and t = 2 clamps to 1 and gives 370.
    EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360.0f, kEps);
    EXPECT_NEAR(lerpAngle(10, 350, 0.5f), 0.0f, kEps);
    EXPECT_NEAR(lerpAngle(350, 10, 0.25f), 355.0f, kEps);
    EXPECT_NEAR(lerpAngle(350, 10, 2.0f), 370.0f, kEps);
    EXPECT_NEAR(lerpAngle(350, 10, -1.0f), 350.0f, kEps);
}

TEST(MathScalar, LerpFamilyClampsUnlessUnclamped) {
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(2, 4, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 3), 0.5f);
    // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(inverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 10), 1.0f);
    // An empty range would divide by zero; it yields 0 instead.
    EXPECT_FLOAT_EQ(inverseLerp(3, 3, 3), 0.0f);
    expectVecNear({1, 2, 3}, lerp(Vec3(0), Vec3(2, 4, 6), 0.5f));
    expectVecNear({2, 4, 6}, lerp(Vec3(0), Vec3(2, 4, 6), 3.0f));
    EXPECT_FLOAT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(clamp01(1.5f), 1.0f);
}

// repeat always wraps into [0, length); floatMod keeps the dividend's sign.
TEST(MathScalar, RepeatWrapsWhileFloatModKeepsSign) {
    struct Case {
        float t, length, repeated, mod;
    };
    // For -5.5 over 2 the remainder is -1.5, and repeat adds one length to reach 0.5.
    const Case cases[] = {
        {370, 360, 10, 10}, {-10, 360, 350, -10}, {-5.5f, 2, 0.5f, -1.5f}, {5.5f, 2, 1.5f, 1.5f}, {4, 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(repeat(c.t, c.length), c.repeated, kEps) << c.t << " % " << c.length;
        EXPECT_NEAR(floatMod(c.t, c.length), c.mod, kEps) << c.t << " % " << c.length;
    }
    // The divisor's sign has no effect on the result.
    EXPECT_FLOAT_EQ(floatMod(5.5f, -2.0f), 1.5f);
    // -1e-7 + 360 rounds to 360 in float, which the half-open range must not let through.
    const float r = repeat(-1e-7f, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
}

TEST(MathScalar, MoveTowardsNeverPassesTarget) {
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3.0f);
    // The remaining distance of 1 is less than the step of 3, so the result is the target itself.
    EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(moveTowards(10, 0, 3), 7.0f);
    EXPECT_FLOAT_EQ(moveTowards(5, 5, 3), 5.0f);

    expectVecNear({0, 0, 2}, moveTowards(Vec3(0), Vec3(0, 0, 10), 2));
    // The distance is exactly 5, so a step of 5 arrives; the next check, with a step of 1, moves a
    // fifth of the way.
    expectVecNear({3, 4, 0}, moveTowards(Vec3(0), Vec3(3, 4, 0), 5));
    expectVecNear({0.6f, 0.8f, 0}, moveTowards(Vec3(0), Vec3(3, 4, 0), 1));

    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 30), 10.0f);  // lands on target itself, not 370
    // The short way from 10 to 350 is downward, so a step of 5 gives 5, not 15.
    EXPECT_FLOAT_EQ(moveTowardsAngle(10, 350, 5), 5.0f);
}

// ---- smoothDamp ----

TEST(MathSmoothDamp, ConvergesFromBelowWithoutOvershoot) {
    float x = 0, v = 0;
    float prev = x;
    for (int i = 0; i < 300; ++i) {
        // v is both input and output: the spring keeps its state there, so the caller must pass
        // the same variable every frame.
        x = smoothDamp(x, 10, v, 0.3f, kNoSpeedLimit, 1.0f / 60.0f);
        ASSERT_GE(x, prev) << "frame " << i;
        ASSERT_LE(x, 10.0f) << "frame " << i;
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 1e-2f);
}

TEST(MathSmoothDamp, FastIncomingVelocitySnapsToTargetAndStops) {
    // At this speed a 0.1 s step would carry x far beyond 10. Passing the target must clamp to it
    // and also clear the velocity, or the next frame would shoot past again.
    float v = 1000;
    const float x = smoothDamp(0, 10, v, 1.0f, kNoSpeedLimit, 0.1f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);

    // The same from above, since the overshoot test depends on the direction of travel.
    float down = -1000;
    EXPECT_FLOAT_EQ(smoothDamp(10, 0, down, 1.0f, kNoSpeedLimit, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(down, 0.0f);
}

TEST(MathSmoothDamp, MaxSpeedCapsTheSpeed) {
    const float dt = 1.0f / 60.0f;
    const float maxSpeed = 5.0f;
    float x = 0, v = 0;
    float fastest = 0;
    // Ten seconds at 5 units a second cover about 50 of the 100 units, so the target stays far
    // enough away for the cap to matter throughout.
    for (int i = 0; i < 600; ++i) {
        const float next = smoothDamp(x, 100, v, 0.5f, maxSpeed, dt);
        // Speed is taken from the change in position, not from v, so the cap is checked on the
        // movement itself.
        fastest = std::max(fastest, (next - x) / dt);
        x = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.01f);
    EXPECT_GE(fastest, maxSpeed * 0.95f);  // the cap limits, it does not stall
    EXPECT_LT(x, 100.0f);

    float freeX = 0, freeV = 0;
    for (int i = 0; i < 60; ++i) freeX = smoothDamp(freeX, 100, freeV, 0.5f, kNoSpeedLimit, dt);
    EXPECT_GT(freeX, 2.0f * maxSpeed);  // a second uncapped covers well over the capped 5 m
}

// The spring follows the time passed, not the number of calls: a second at 30 Hz and at 120 Hz
// end up in the same place, close to the exact critically damped curve 1 - (1 + wt) e^(-wt).
TEST(MathSmoothDamp, FollowsExplicitDeltaTime) {
    auto runOneSecond = [](int hz) {
        float x = 0, v = 0;
        for (int i = 0; i < hz; ++i) x = smoothDamp(x, 1, v, 0.5f, kNoSpeedLimit, 1.0f / static_cast<float>(hz));
        return x;
    };
    // The spring's rate w is 2 / smoothTime = 4, and t is one second, so the exact value is 1 - 5
    // * e^-4, about 0.908.
    const float omegaT = 2.0f / 0.5f * 1.0f;
    const float exact = 1.0f - (1.0f + omegaT) * std::exp(-omegaT);
    EXPECT_NEAR(runOneSecond(30), exact, 0.02f);
    EXPECT_NEAR(runOneSecond(120), exact, 0.02f);
    EXPECT_NEAR(runOneSecond(30), runOneSecond(120), 0.01f);

    // A paused frame (dt = 0) leaves position and velocity alone and produces no NaN.
    float v = 2.0f;
    EXPECT_FLOAT_EQ(smoothDamp(3, 10, v, 0.5f, kNoSpeedLimit, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(v, 2.0f);
}

TEST(MathSmoothDamp, ZeroSmoothTimeIsFiniteAndArrives) {
    // The spring's rate divides by the smooth time, so zero needs a floor; the value then arrives
    // within a single frame.
    float v = 0;
    const float x = smoothDamp(0, 10, v, 0.0f, kNoSpeedLimit, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(x, 10.0f, 1e-2f);
}

TEST(MathSmoothDamp, VectorVersionConvergesAndCapsSpeed) {
    const Vec3 target(3, 0, 4);
    Vec3 x(0), v(0);
    float prevDist = distance(x, target);
    float fastest = 0;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) {
        const Vec3 next = smoothDamp(x, target, v, 0.3f, 2.0f, dt);
        // The cap applies to the length of the whole movement, not to each axis; on a diagonal
        // path a per-axis cap would allow more than 2.
        fastest = std::max(fastest, distance(next, x) / dt);
        const float d = distance(next, target);
        // The distance may not grow from one frame to the next; the slack covers rounding once x
        // has settled.
        ASSERT_LE(d, prevDist + 1e-6f) << "frame " << i;
        prevDist = d;
        x = next;
    }
    expectVecNear(target, x, 1e-3f);
    EXPECT_LE(fastest, 2.0f * 1.01f);

    // Overshoot is also caught for vectors: the result is the target and every component of the
    // velocity is cleared.
    Vec3 fast(0, 0, 1000);
    expectVecNear({0, 0, 10}, smoothDamp(Vec3(0), Vec3(0, 0, 10), fast, 1.0f, kNoSpeedLimit, 0.1f));
    expectVecNear({0, 0, 0}, fast);
}

TEST(MathSmoothDamp, AngleVersionGoesTheShortWayRound) {
    float a = 350, v = 0;
    for (int i = 0; i < 300; ++i) {
        const float next = smoothDampAngle(a, 10, v, 0.2f, kNoSpeedLimit, 1.0f / 60.0f);
        ASSERT_GE(next, a) << "frame " << i;  // up through 360, never back down through 180
        a = next;
    }
    // The angle is never wrapped and settles near 370, so it is compared with 10 through
    // deltaAngle.
    EXPECT_NEAR(deltaAngle(a, 10), 0.0f, 1e-2f);
}

// ---- vectors ----

TEST(MathVector, Helpers) {
    EXPECT_FLOAT_EQ(distance(Vec3(1, 2, 3), Vec3(4, 6, 3)), 5.0f);
    EXPECT_FLOAT_EQ(magnitude(Vec3(3, 4, 0)), 5.0f);
    expectVecNear({0.6f, 0.8f, 0}, normalized(Vec3(3, 4, 0)));
    expectVecNear({0, 0, 0}, normalized(Vec3(0)));
    // Vectors too short to have a dependable direction normalize to zero, just like the zero
    // vector, rather than to a unit vector or NaN.
    expectVecNear({0, 0, 0}, normalized(Vec3(1e-7f, 0, 0)));
    EXPECT_FLOAT_EQ(magnitude(normalized(Vec2(0))), 0.0f);

    expectVecNear({1, 0, 3}, projectOnPlane(Vec3(1, 2, 3), Vec3(0, 1, 0)));
    // The normal need not have unit length. A zero normal defines no plane, and the vector comes
    // back unchanged.
    expectVecNear({1, 0, 3}, projectOnPlane(Vec3(1, 2, 3), Vec3(0, 5, 0)));
    expectVecNear({1, 2, 3}, projectOnPlane(Vec3(1, 2, 3), Vec3(0)));
}

TEST(MathVector, VecAngle) {
    EXPECT_NEAR(vecAngle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, kEps);
    EXPECT_NEAR(vecAngle(Vec3(1, 0, 0), Vec3(-2, 0, 0)), 180.0f, kEps);
    EXPECT_NEAR(vecAngle(Vec3(1, 0, 0), Vec3(1, 1, 0)), 45.0f, kEps);
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_FLOAT_EQ(vecAngle(Vec3(0), Vec3(1, 0, 0)), 0.0f);
    // A tiny angle a dot-product acos would round to zero.
    EXPECT_NEAR(vecAngle(Vec3(1, 0, 0), Vec3(1, 1e-4f, 0)), 1e-4f * kRadToDeg, 1e-5f);
}

// ---- rotations ----

// Fixes the handedness: +Y yaw turns forward to the right, +X pitch looks down, +Z roll lifts right.
TEST(MathRotation, AxesAreLeftHanded) {
    expectVecNear({1, 0, 0}, forward(eulerToQuat({0, 90, 0})));
    expectVecNear({0, -1, 0}, forward(eulerToQuat({90, 0, 0})));
    expectVecNear({0, 1, 0}, right(eulerToQuat({0, 0, 90})));
    // The axis is normalized first, so its length of 2 does not affect the angle.
    expectVecNear({1, 0, 0}, forward(angleAxis(90, Vec3(0, 2, 0))));

    const Quat yaw = eulerToQuat({0, 90, 0});
    expectVecNear({0, 0, -1}, right(yaw));
    expectVecNear({0, 1, 0}, up(yaw));
    expectVecNear(yaw * Vec3(1, 2, 3), transformDirection(yaw, Vec3(1, 2, 3)));
    // A zero axis gives the identity rotation.
    expectSameRotation(kQuatIdentity, angleAxis(45, Vec3(0)));
}

TEST(MathRotation, EulerAppliesZThenXThenY) {
    struct Case {
        Vec3 euler, v, expected;
    };
    // Each row gives a different result if the order changes. In the first, pitch takes +Z to -Y,
    // which the yaw about Y then leaves alone.
    const Case cases[] = {
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // Y first would give +X
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Y first would give -Z
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // X first would give +Y
    };
    for (const Case& c : cases) {
        expectVecNear(c.expected, eulerToQuat(c.euler) * c.v);
    }
    // A general triple against the same order built from plain matrices.
    const Vec3 e(25, -130, 70);
    const Vec3 v(0.3f, -1.2f, 2.0f);
    // The innermost call runs first, so this is roll, then pitch, then yaw.
    expectVecNear(rotY(rotX(rotZ(v, e.z), e.x), e.y), eulerToQuat(e) * v, 1e-4f);
}

TEST(MathRotation, EulerRoundTrip) {
    struct Case {
        Vec3 in, out;
    };
    // Angles come back in [0, 360), with pitch within 90 degrees of level. A pitch of 200 is
    // therefore returned as 340 with yaw and roll both turned by 180.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{350, 270, 185}, {350, 270, 185}},
        {{-30, -45, -90}, {330, 315, 270}},
        {{200, 0, 0}, {340, 180, 180}},  // pitch past the vertical flips yaw and roll
        {{89, 10, 20}, {89, 10, 20}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},  // close to, but not at, gimbal lock
        {{0, 720 + 33, 0}, {0, 33, 0}},
        {{90, 30, 0}, {90, 30, 0}},
        {{270, 45, 0}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 got = quatToEuler(eulerToQuat(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // Compared through deltaAngle, so that 359.999 counts as a match for 0.
            EXPECT_NEAR(deltaAngle(c.out[i], got[i]), 0.0f, 1e-2f)
                << "axis " << i << " of (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") gave ("
                << got.x << ", " << got.y << ", " << got.z << ")";
        }
    }
}

// At pitch ±90 yaw and roll turn about the same axis; the triple changes but the rotation must not.
TEST(MathRotation, EulerGimbalLockKeepsTheRotation) {
    const Vec3 inputs[] = {{90, 30, 20}, {-90, 30, 20}, {90, 0, 45}, {270, 200, 100}, {89.999f, 10, 50}};
    for (const Vec3& in : inputs) {
        const Quat q = eulerToQuat(in);
        const Vec3 e = quatToEuler(q);
        SCOPED_TRACE(testing::Message() << "(" << in.x << ", " << in.y << ", " << in.z << ") -> (" << e.x
                                        << ", " << e.y << ", " << e.z << ")");
        // The angles may differ from the input, so the triple is turned back into a quaternion and
        // the rotations are compared.
        expectSameRotation(q, eulerToQuat(e), 1e-5f);
        EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    }
    // At pitch 90 roll cancels yaw, so only their difference matters: it all goes into yaw, 30 -
    // 20 = 10, and roll is exactly 0.
    const Vec3 e = quatToEuler(eulerToQuat({90, 30, 20}));
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);
    EXPECT_NEAR(e.y, 10.0f, 1e-2f);
    EXPECT_FLOAT_EQ(e.z, 0.0f);
}

TEST(MathRotation, LookRotation) {
    expectSameRotation(kQuatIdentity, lookRotation(Vec3(0, 0, 1)));
    // A zero forward gives no direction to look in, so the result is the identity.
    expectSameRotation(kQuatIdentity, lookRotation(Vec3(0)));

    const Quat back = lookRotation(Vec3(0, 0, -3));
    expectVecNear({0, 0, -1}, forward(back));
    expectVecNear({0, 1, 0}, up(back));
    expectVecNear({-1, 0, 0}, right(back));

    // Forwards near and at the up direction: forward is honoured, the result stays a rotation and up
    // leans toward world up as far as it can.
    const Vec3 forwards[] = {{1, 2, 3}, {0, 1, 0.01f}, {0.01f, -1, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vec3& f : forwards) {
        const Quat q = lookRotation(f);
        SCOPED_TRACE(testing::Message() << "forward (" << f.x << ", " << f.y << ", " << f.z << ")");
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        expectVecNear(normalized(f), forward(q));
        EXPECT_NEAR(glm::dot(up(q), forward(q)), 0.0f, 1e-5f);
        // Even when looking straight up or down, up may drop to horizontal but must not point
        // below it, apart from rounding.
        EXPECT_GE(up(q).y, -1e-5f);
    }
    EXPECT_NEAR(right(lookRotation(Vec3(1, 2, 3))).y, 0.0f, 1e-5f);  // no roll against world up

    // An explicit up replaces world up, here turning the view upside down while forward is
    // unchanged.
    const Quat hung = lookRotation(Vec3(1, 0, 0), Vec3(0, -1, 0));
    expectVecNear({1, 0, 0}, forward(hung));
    expectVecNear({0, -1, 0}, up(hung));
}

TEST(MathRotation, SlerpClampsAndTakesShortArc) {
    const Quat a = kQuatIdentity;
    const Quat b = angleAxis(90, Vec3(0, 1, 0));
    expectSameRotation(angleAxis(45, Vec3(0, 1, 0)), slerp(a, b, 0.5f));
    expectSameRotation(b, slerp(a, b, 3.0f));
    expectSameRotation(a, slerp(a, b, -1.0f));
    // 350 about Y is 10 the other way: halfway is -5, not 175.
    expectSameRotation(angleAxis(-5, Vec3(0, 1, 0)), slerp(a, angleAxis(350, Vec3(0, 1, 0)), 0.5f));
    // The negated quaternion is the same 60 degree turn. Its dot with the identity is negative, so
    // slerp has to flip one sign to take the short arc to 30.
    expectSameRotation(angleAxis(30, Vec3(1, 0, 0)), slerp(a, -angleAxis(60, Vec3(1, 0, 0)), 0.5f));
}

TEST(MathRotation, QuatAngleAndRotateTowards) {
    const Quat a = kQuatIdentity;
    const Quat b = angleAxis(90, Vec3(0, 1, 0));
    EXPECT_NEAR(quatAngle(a, b), 90.0f, kEps);
    EXPECT_NEAR(quatAngle(a, -b), 90.0f, kEps);
    EXPECT_NEAR(quatAngle(b, -b), 0.0f, kEps);
    // 270 degrees one way is 90 the other, and quatAngle reports the smaller.
    EXPECT_NEAR(quatAngle(a, angleAxis(270, Vec3(1, 0, 0))), 90.0f, kEps);
    // The cosine of half this angle rounds to 1 in float, so an acos of the dot would return 0.
    EXPECT_NEAR(quatAngle(a, angleAxis(0.01f, Vec3(1, 0, 0))), 0.01f, 1e-4f);

    // The step is in degrees: 30 of the 90 are used and 60 remain. A step larger than the
    // remaining angle stops at the target, and equal rotations stay put.
    const Quat step = rotateTowards(a, b, 30);
    EXPECT_NEAR(quatAngle(a, step), 30.0f, 1e-3f);
    EXPECT_NEAR(quatAngle(step, b), 60.0f, 1e-3f);
    expectSameRotation(b, rotateTowards(a, b, 200));
    expectSameRotation(b, rotateTowards(b, b, 5));
}

}  // namespace
}  // namespace hunt
