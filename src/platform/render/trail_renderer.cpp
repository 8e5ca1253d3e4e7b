/*
 * Records an object's recent positions in a fixed ring, from which a trail can be drawn. Each
 * lateUpdate drops expired points at the old end, then may lay one at the new end. Points stay in
 * the order they were laid, and expiry relies on that.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void TrailRenderer::reflect(Reflect<TrailRenderer>& r) {
    r.field("time", &TrailRenderer::time).field("startWidth", &TrailRenderer::startWidth);
    r.field("endWidth", &TrailRenderer::endWidth);
    r.field("startColor", &TrailRenderer::startColor).field("endColor", &TrailRenderer::endColor);
    r.field("minVertexDistance", &TrailRenderer::minVertexDistance).field("emitting", &TrailRenderer::emitting);
}

void FlareLayer::reflect(Reflect<FlareLayer>&) {}

float TrailRenderer::age(int i, double now) const {
    // Also avoids dividing by zero. With time 0.6, a point laid 0.15 s ago has age 0.25.
    if (time <= 0) return 1;
    return std::clamp(static_cast<float>((now - point(i).laid) / time), 0.0f, 1.0f);
}

// A trail switched back on starts afresh instead of joining the place it was switched off.
void TrailRenderer::onEnable() { m_count = 0; }

void TrailRenderer::lateUpdate() {
    const double now = core().time().time;
    // Runs before the emitting test, so a trail that stopped emitting still fades out.
    while (m_count > 0 && now - point(0).laid > time) {
        m_first = (m_first + 1) % kMaxPoints;
        --m_count;
    }
    if (!emitting) return;
    const Vec3 p = transform().position();
    if (m_count > 0 && distance(point(m_count - 1).position, p) < minVertexDistance) return;
    if (m_count == kMaxPoints) {  // full: the oldest point makes way
        m_first = (m_first + 1) % kMaxPoints;
        --m_count;
    }
    // The slot after the newest point, wrapping: first 60 and count 10 give 70 % 64 = 6.
    m_points[static_cast<size_t>((m_first + m_count) % kMaxPoints)] = {p, now};
    ++m_count;
}

void registerEffectTypes() {
    registerType<TrailRenderer>("TrailRenderer");
    registerType<FlareLayer>("FlareLayer");
}

}  // namespace hunt
