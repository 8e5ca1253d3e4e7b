#pragma once
// A trail left behind a moving object (tyre marks of light, a rotor's wake): the last
// positions of its object, each fading out `time` seconds after it was laid. The window
// draws it as a ribbon facing the camera; headless it is the same data.
#include <array>

#include "platform/math/math.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class TrailRenderer : public Behaviour {
public:
    static void reflect(Reflect<TrailRenderer>& r);

    float time = 0.6f;               ///< s a point of the trail lasts
    float startWidth = 0.25f;        ///< m at the object
    float endWidth = 0;              ///< m at the oldest point
    Color startColor{1, 0.2f, 0.15f, 0.9f};
    Color endColor{1, 0.2f, 0.15f, 0};
    float minVertexDistance = 0.2f;  ///< m the object moves before a new point is laid
    bool emitting = true;            ///< lay new points (old ones still fade)

    struct Point {
        Vec3 position;
        double laid;  ///< game time it was laid, s
    };
    static constexpr int kMaxPoints = 64;

    /// Points from the oldest to the newest that still show.
    int pointCount() const { return m_count; }
    const Point& point(int i) const { return m_points[static_cast<size_t>((m_first + i) % kMaxPoints)]; }
    /// 0 at the object, 1 at a point laid `time` s ago.
    float age(int i, double now) const;
    void clear() { m_count = 0; }

private:
    void onEnable() override;
    void lateUpdate() override;

    std::array<Point, kMaxPoints> m_points{};  // a ring: no allocation while the trail runs
    int m_first = 0;
    int m_count = 0;
};

/// A camera's lens-flare layer: lights marked with a flare glare through it while it is enabled.
class FlareLayer : public Behaviour {
public:
    static void reflect(Reflect<FlareLayer>& r);
};

void registerEffectTypes();

}  // namespace hunt
