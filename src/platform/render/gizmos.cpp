/*
 * Records coloured line segments into one list shared by the whole program. Every shape ends up in
 * drawLine, which stamps each segment with the current colour and drops it unless recording is on.
 * A frame runs begin, the drawing calls, then end; the lines stay readable after end until the
 * next begin clears them.
 */
#include "platform/render/gizmos.h"

#include <cmath>

namespace hunt {

namespace {
// Built on first use, so a caller running during static initialisation still finds a constructed
// list.
std::vector<Gizmos::Line>& store() {
    static std::vector<Gizmos::Line> lines;
    return lines;
}
}  // namespace

Color Gizmos::color{1, 1, 1, 1};
bool Gizmos::s_recording = false;

void Gizmos::begin() {
    store().clear();
    color = {1, 1, 1, 1};
    s_recording = true;
}

void Gizmos::end() { s_recording = false; }

const std::vector<Gizmos::Line>& Gizmos::lines() { return store(); }

void Gizmos::drawLine(Vec3 from, Vec3 to) {
    if (s_recording) store().push_back({from, to, color});
}

void Gizmos::drawRay(Vec3 from, Vec3 direction) { drawLine(from, from + direction); }

void Gizmos::drawWireCube(Vec3 c, Vec3 size) {
    if (!s_recording) return;
    const Vec3 h = size * 0.5f;
    // Corners 0..3 run round the bottom and 4..7 sit above them in the same order. The loop
    // depends on that: i = 3 joins 3-0, 7-4 and 3-7.
    const Vec3 p[8] = {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
                       {c.x + h.x, c.y - h.y, c.z + h.z}, {c.x - h.x, c.y - h.y, c.z + h.z},
                       {c.x - h.x, c.y + h.y, c.z - h.z}, {c.x + h.x, c.y + h.y, c.z - h.z},
                       {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z}};
    for (int i = 0; i < 4; ++i) {
        drawLine(p[i], p[(i + 1) % 4]);
        drawLine(p[4 + i], p[4 + (i + 1) % 4]);
        drawLine(p[i], p[4 + i]);
    }
}

void Gizmos::drawWireSphere(Vec3 c, float r) {
    if (!s_recording) return;
    constexpr int kSegments = 32;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = static_cast<float>(i) / kSegments * 6.2831853f;
        const float a1 = static_cast<float>(i + 1) / kSegments * 6.2831853f;
        const float c0 = std::cos(a0) * r, s0 = std::sin(a0) * r, c1 = std::cos(a1) * r, s1 = std::sin(a1) * r;
        drawLine(c + Vec3(c0, s0, 0), c + Vec3(c1, s1, 0));
        drawLine(c + Vec3(c0, 0, s0), c + Vec3(c1, 0, s1));
        drawLine(c + Vec3(0, c0, s0), c + Vec3(0, c1, s1));
    }
}

}  // namespace hunt
