#pragma once
// Measures of a rendered picture that tell a readable, lit frame from a broken one: how bright
// it is, how wide its spread of brightness, how many hues it holds, and how a text's glyphs stand
// out from the pixels right round them (the WCAG contrast ratio, 1..21).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_theme.h"
#include "platform/window/screenshot.h"

namespace hunt::test {

inline Color colourAt(const Picture& p, int x, int y) {
    const uint8_t* c = p.at(x, y);
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
}

struct LookStats {
    float meanLuminance = 0;  ///< relative luminance, 0..1
    float spread = 0;         ///< 95th minus 5th percentile of luminance
    int hueSectors = 0;       ///< of twelve 30° sectors, those holding >= 0.5 % of the pixels in clear colour
};

/// Over every 2nd pixel of every 2nd row (plenty for these measures, a quarter of the work).
inline LookStats lookStats(const Picture& p) {
    std::vector<float> lum;
    lum.reserve(static_cast<size_t>(p.width * p.height / 4));
    std::array<int, 12> sectors{};
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            const Color c = colourAt(p, x, y);
            lum.push_back(luminance(c));
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            // Only a clear colour has a hue worth counting: grey, near-black and near-white do not.
            if (hi < 0.08f || hi - lo < 0.12f) continue;
            float h;
            if (hi == c.r) h = std::fmod((c.g - c.b) / (hi - lo) + 6, 6.0f);
            else if (hi == c.g) h = (c.b - c.r) / (hi - lo) + 2;
            else h = (c.r - c.g) / (hi - lo) + 4;
            ++sectors[static_cast<size_t>(std::clamp(static_cast<int>(h * 2), 0, 11))];
        }
    LookStats s;
    if (lum.empty()) return s;
    double sum = 0;
    for (float l : lum) sum += l;
    s.meanLuminance = static_cast<float>(sum / static_cast<double>(lum.size()));
    std::sort(lum.begin(), lum.end());
    s.spread = lum[lum.size() * 95 / 100] - lum[lum.size() * 5 / 100];
    for (int n : sectors)
        if (static_cast<double>(n) >= 0.005 * static_cast<double>(lum.size())) ++s.hueSectors;
    return s;
}

struct TextContrast {
    int glyphPixels = 0;  ///< pixels of the text's colour found in its rectangle
    float ratio = 0;      ///< glyphs against the pixels within 2 px round them
};

/// The contrast of text drawn in `colour` within [x0, x1) × [y0, y1) (px from the top left).
inline TextContrast textContrast(const Picture& p, const Color& colour, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, p.width), y1 = std::min(y1, p.height);
    TextContrast out;
    if (x1 - x0 < 3 || y1 - y0 < 3) return out;
    const int w = x1 - x0, h = y1 - y0;
    auto near = [&](const Color& c) {
        return std::abs(c.r - colour.r) < 0.12f && std::abs(c.g - colour.g) < 0.12f && std::abs(c.b - colour.b) < 0.12f;
    };
    std::vector<char> glyph(static_cast<size_t>(w * h), 0);
    Vec3 glyphSum{0, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = colourAt(p, x0 + x, y0 + y);
            if (!near(c)) continue;
            glyph[static_cast<size_t>(y * w + x)] = 1;
            glyphSum += Vec3{c.r, c.g, c.b};
            ++out.glyphPixels;
        }
    if (out.glyphPixels == 0) return out;
    Vec3 roundSum{0, 0, 0};
    int round = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (glyph[static_cast<size_t>(y * w + x)]) continue;
            bool touches = false;
            for (int dy = -2; dy <= 2 && !touches; ++dy)
                for (int dx = -2; dx <= 2 && !touches; ++dx) {
                    const int gx = x + dx, gy = y + dy;
                    touches = gx >= 0 && gy >= 0 && gx < w && gy < h && glyph[static_cast<size_t>(gy * w + gx)];
                }
            if (!touches) continue;
            const Color c = colourAt(p, x0 + x, y0 + y);
            roundSum += Vec3{c.r, c.g, c.b};
            ++round;
        }
    if (round == 0) return out;  // the rectangle is all glyph colour: nothing tells the text apart
    const Vec3 g = glyphSum / static_cast<float>(out.glyphPixels), r = roundSum / static_cast<float>(round);
    out.ratio = contrastRatio({g.x, g.y, g.z, 1}, {r.x, r.y, r.z, 1});
    return out;
}

}  // namespace hunt::test
