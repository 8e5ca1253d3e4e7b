/*
 * Assembles weapons, plants and rocks from simple solids with fixed or seeded measurements. Each
 * maker fills a local mesh builder with overlapping parts, which are not joined to one another,
 * and hands it to a common helper that wraps the mesh and its coarser levels in a model with one
 * node and no skinning. Weapons are the same on each call, while plants and rocks draw their sizes
 * from a random stream started by the seed. Colours are stored per vertex by small paint
 * functions.
 */
#include "props.h"

#include <cmath>
#include <stdexcept>

#include "mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// The meshes are attached to node 0, so the root has to be the first node added. The two default
// ratios ask for two levels below the full mesh.
GenModel rigid(MeshBuilder& b, const std::vector<float>& ratios = {0.4f, 0.15f}) {
    GenModel m;
    m.addNode("Root", -1, vec3(0));
    for (GenMesh& mesh : b.lods("Mesh", 0, ratios)) m.meshes.push_back(std::move(mesh));
    return m;
}

// Scales the colour but not the alpha. Nothing is clamped, so a factor above 1 brightens.
vec4 shade(vec4 c, float k) { return vec4(vec3(c) * k, c.a); }

/// A straight rod as a tube with a few rings.
void rod(MeshBuilder& b, vec3 from, vec3 to, float r0, float r1, int sides, const Paint& p) {
    b.tube({{from, r0 * 2, r0 * 2}, {glm::mix(from, to, 0.5f), (r0 + r1), (r0 + r1)}, {to, r1 * 2, r1 * 2}}, sides, p);
}

}  // namespace

// Barrels, arrows and blades point along +z, y is up, and the grip lies near the origin. Long guns
// return from inside their loop; the other kinds share the return at the end.
GenModel makeWeapon(const std::string& kind) {
    MeshBuilder b;
    const Paint steel = flat({0.16f, 0.17f, 0.19f, 1}), wood = flat({0.42f, 0.24f, 0.11f, 1}), black = flat({0.05f, 0.05f, 0.06f, 1});
    const Paint brass = flat({0.7f, 0.55f, 0.2f, 1}), string = flat({0.85f, 0.82f, 0.75f, 1}), blade = flat({0.62f, 0.64f, 0.66f, 1});
    const Paint olive = flat({0.2f, 0.22f, 0.14f, 1});
    // Long guns: a barrel (or two), a receiver, a fore-end and a stock, and what sets each apart.
    struct LongGun {
        const char* name;
        float barrel;     // m
        float bore;       // m, barrel radius
        int barrels;
        bool scope, magazine, pump, lever, woodStock, bipod;
    };
    // A new long gun needs a row here and its name in the list in main.cpp; the code below reads
    // its differences from the columns, apart from one part chosen by name.
    static const LongGun kGuns[] = {
        {"HuntingRifle", 0.62f, 0.011f, 1, false, false, false, false, true, false},
        {"ScopedRifle", 0.66f, 0.011f, 1, true, false, false, false, true, false},
        {"SniperRifle", 0.86f, 0.012f, 1, true, true, false, false, false, true},
        {"LeverCarbine", 0.5f, 0.011f, 1, false, false, false, true, true, false},
        {"AssaultRifle", 0.45f, 0.012f, 1, false, true, false, false, false, false},
        {"Smg", 0.24f, 0.011f, 1, false, true, false, false, false, false},
        {"HeavyMachineGun", 0.9f, 0.02f, 1, false, true, false, false, false, true},
        {"PumpShotgun", 0.58f, 0.017f, 1, false, false, true, false, true, false},
        {"DoubleBarrel", 0.6f, 0.016f, 2, false, false, false, false, true, false},
    };
    for (const LongGun& g : kGuns) {
        if (kind != g.name) continue;
        const Paint& furniture = g.woodStock ? wood : black;
        for (int i = 0; i < g.barrels; ++i) {
            // Two barrels sit 0.034 apart between centres; with a radius of 0.016 that leaves a
            // gap of 0.002.
            const float x = g.barrels == 1 ? 0 : (i == 0 ? -0.017f : 0.017f);
            rod(b, {x, 0.06f, 0.1f}, {x, 0.06f, 0.1f + g.barrel}, g.bore, g.bore * 0.95f, 10, steel);
        }
        if (g.name == std::string("HeavyMachineGun")) rod(b, {0, 0.06f, 0.1f}, {0, 0.06f, 0.6f}, 0.035f, 0.035f, 12, black);  // cooling jacket
        // Reaches from z = -0.13 to 0.13, over the barrel's start at 0.1 and the stock's at -0.12,
        // so no gap shows between the parts.
        b.box({0, 0.055f, 0.0f}, {0.045f, 0.065f, 0.26f}, g.woodStock ? steel : olive);
        // Grows with the barrel: 0.62 gives a length of 0.344, from z = 0.068 to 0.412.
        b.box({0, 0.02f, 0.24f}, {0.05f, 0.045f, 0.22f + g.barrel * 0.2f}, g.pump ? black : furniture);
        b.tube({{{0, 0.04f, -0.12f}, 0.045f, 0.06f}, {{0, 0.0f, -0.32f}, 0.04f, 0.1f}, {{0, -0.04f, -0.5f}, 0.045f, 0.15f}}, 8, furniture);
        // A positive turn about x moves the lower end back, here by about 0.017; the magazine
        // below turns the other way, so its lower end points forward.
        b.box({0, -0.045f, -0.04f}, {0.03f, 0.1f, 0.04f}, furniture, glm::angleAxis(0.35f, vec3(1, 0, 0)));
        b.box({0, 0.0f, 0.04f}, {0.008f, 0.03f, 0.06f}, black);
        if (g.scope) {
            rod(b, {0, 0.125f, -0.1f}, {0, 0.125f, 0.18f}, 0.02f, 0.02f, 10, black);
            rod(b, {0, 0.125f, 0.18f}, {0, 0.125f, 0.25f}, 0.022f, 0.03f, 10, black);
            // Spans y = 0.08 to 0.11, which bridges the receiver's top at 0.0875 and the underside
            // of the scope at 0.105.
            b.box({0, 0.095f, 0.04f}, {0.015f, 0.03f, 0.03f}, black);
        }
        if (g.magazine) b.box({0, -0.05f, 0.08f}, {0.03f, 0.14f, 0.06f}, black, glm::angleAxis(-0.2f, vec3(1, 0, 0)));
        if (g.lever) b.tube({{{0, -0.02f, 0.0f}, 0.012f, 0.012f}, {{0, -0.07f, -0.02f}, 0.012f, 0.012f}, {{0, -0.06f, -0.1f}, 0.012f, 0.012f}}, 5, steel);
        if (g.bipod)
            for (float sx : {-1.0f, 1.0f}) rod(b, {0, 0.04f, 0.1f + g.barrel * 0.8f}, {sx * 0.08f, -0.2f, 0.12f + g.barrel * 0.8f}, 0.006f, 0.006f, 5, black);
        return rigid(b, {0.5f, 0.25f});
    }
    if (kind == "Pistol" || kind == "MagnumRevolver") {
        const bool magnum = kind == "MagnumRevolver";
        // The pistol's box ends at z = 0.16, so its barrel shows for only a centimetre; the
        // revolver's ends at 0.12 and leaves most of the barrel bare.
        b.box({0, 0.07f, 0.06f}, {0.03f, 0.035f, magnum ? 0.12f : 0.2f}, magnum ? blade : steel);
        rod(b, {0, 0.07f, 0.1f}, {0, 0.07f, magnum ? 0.3f : 0.17f}, magnum ? 0.01f : 0.008f, magnum ? 0.01f : 0.008f, 8, magnum ? blade : black);
        if (magnum) rod(b, {0, 0.055f, 0.02f}, {0, 0.055f, 0.09f}, 0.024f, 0.024f, 8, steel);  // the cylinder
        b.box({0, -0.01f, 0.0f}, {0.028f, 0.12f, 0.045f}, magnum ? wood : black, glm::angleAxis(0.25f, vec3(1, 0, 0)));
        b.box({0, 0.035f, 0.05f}, {0.008f, 0.025f, 0.045f}, black);
    } else if (kind == "Longbow") {
        std::vector<Ring> limb;
        for (int i = -6; i <= 6; ++i) {
            const float s = static_cast<float>(i) / 6.0f;
            // The rings are a sixth apart, so only the middle one falls under 0.12 and forms the
            // thick grip. From there the radius shrinks to 0.01 at the tips.
            const float r = std::abs(s) < 0.12f ? 0.03f : 0.018f - 0.008f * std::abs(s);
            // The tips bend back by 0.12. As the limb stands nearly upright, the first size is its
            // width along x and the second its depth along z.
            limb.push_back({{0, s * 0.8f, -0.12f * s * s}, r * 1.2f, r * 2});
        }
        b.tube(limb, 8, wood);
        rod(b, {0, 0.79f, -0.115f}, {0, -0.79f, -0.115f}, 0.002f, 0.002f, 4, string);
        rod(b, {0, 0.0f, -0.115f}, {0, 0.0f, 0.6f}, 0.004f, 0.004f, 5, wood);  // the nocked arrow
        b.cone({0, 0, 0.6f}, {0, 0, 0.66f}, 0.01f, 5, steel);
    } else if (kind == "Crossbow") {
        b.box({0, 0.03f, 0.1f}, {0.045f, 0.05f, 0.6f}, wood);
        b.tube({{{-0.35f, 0.05f, 0.28f}, 0.02f, 0.03f}, {{0, 0.05f, 0.38f}, 0.03f, 0.04f}, {{0.35f, 0.05f, 0.28f}, 0.02f, 0.03f}}, 8, steel);
        // Both halves of the string end at the point above the stock where the bolt begins, so the
        // bow looks drawn.
        rod(b, {-0.34f, 0.05f, 0.28f}, {0, 0.06f, 0.05f}, 0.002f, 0.002f, 4, string);
        rod(b, {0.34f, 0.05f, 0.28f}, {0, 0.06f, 0.05f}, 0.002f, 0.002f, 4, string);
        rod(b, {0, 0.065f, 0.05f}, {0, 0.065f, 0.42f}, 0.005f, 0.005f, 5, brass);
        b.box({0, -0.04f, -0.1f}, {0.03f, 0.1f, 0.05f}, wood, glm::angleAxis(0.3f, vec3(1, 0, 0)));
    } else if (kind == "ThrowingSpear") {
        // Held a little behind its middle, the point well ahead.
        rod(b, {0, 0, -0.12f}, {0, 0, 0.96f}, 0.017f, 0.015f, 8, wood);
        b.cone({0, 0, 0.94f}, {0, 0, 1.18f}, 0.035f, 6, flat({0.35f, 0.33f, 0.3f, 1}));  // a knapped stone head
        rod(b, {0, 0, 0.86f}, {0, 0, 0.96f}, 0.021f, 0.021f, 6, string);
    } else if (kind == "Knife") {
        rod(b, {0, 0, -0.1f}, {0, 0, 0.0f}, 0.016f, 0.016f, 8, wood);
        b.box({0, 0, 0.005f}, {0.06f, 0.012f, 0.012f}, steel);
        // The blade is a tube squeezed to a few millimetres across x. Its centre rises by 0.008
        // towards the tip while its height shrinks.
        b.tube({{{0, 0, 0.01f}, 0.006f, 0.035f}, {{0, 0.002f, 0.12f}, 0.005f, 0.03f}, {{0, 0.008f, 0.2f}, 0.003f, 0.008f}}, 6, blade);
    } else if (kind == "WarAxe") {
        // The haft stands up from the hand, the head at its top with the edge forward.
        rod(b, {0, -0.34f, 0}, {0, 0.45f, 0}, 0.018f, 0.016f, 8, wood);
        b.box({0, 0.36f, 0.07f}, {0.012f, 0.09f, 0.12f}, blade);
        // The edge piece begins at z = 0.125, just inside the cheek that ends at 0.13, and is
        // twice as tall.
        b.box({0, 0.36f, 0.15f}, {0.008f, 0.18f, 0.05f}, blade);
        rod(b, {0, 0.3f, 0}, {0, 0.42f, 0}, 0.022f, 0.022f, 6, string);
    } else {
        throw std::runtime_error("no weapon kind " + kind);
    }
    return rigid(b, {0.5f, 0.25f});
}

// One random stream feeds the whole plant, so adding or removing a draw shifts the values of those
// after it.
GenModel makePlant(const std::string& kind, uint32_t seed) {
    Rng rng(seed);
    MeshBuilder b;
    const vec4 bark{0.3f, 0.2f, 0.12f, 1}, leaf{0.2f, 0.42f, 0.12f, 1};
    auto leafPaint = [&](float k) {
        // The leaf colour and k are copied into the paint, which therefore outlives this call's
        // arguments.
        return Paint([leaf, k](vec3 p, vec3 n) {
            // Lighter where the crown faces the sky, a little variation across it.
            const float v = 0.8f + 0.25f * n.y + 0.08f * std::sin(p.x * 13.0f + p.z * 7.0f);
            return shade(leaf, v * k);
        });
    };
    const Paint barkPaint = [bark](vec3 p, vec3) { return shade(bark, 0.85f + 0.15f * std::sin(p.y * 20.0f)); };
    if (kind == "tree") {
        const float h = rng.range(3.5f, 5.0f);
        b.tube({{{0, -0.1f, 0}, 0.42f, 0.42f}, {{0, 0.3f, 0}, 0.32f, 0.32f}, {{0.05f, h * 0.6f, 0.02f}, 0.22f, 0.22f}, {{0.1f, h * 0.85f, 0}, 0.12f, 0.12f}}, 10, barkPaint);
        for (int i = 0; i < 5; ++i) {
            // Crowns are 1.26 radians apart and shift by at most 1, so no two end up in the same
            // direction.
            const float a = 2 * kPi * static_cast<float>(i) / 5 + rng.range(0, 1);
            const vec3 c(std::cos(a) * rng.range(0.6f, 1.1f), h * rng.range(0.78f, 0.95f), std::sin(a) * rng.range(0.6f, 1.1f));
            b.ellipsoid(c, vec3(rng.range(1.1f, 1.5f), rng.range(0.9f, 1.2f), rng.range(1.1f, 1.5f)), 12, leafPaint(rng.range(0.85f, 1.1f)));
        }
        // The top crown hangs 1.1 below its centre, far enough to hide the trunk's end: at h = 4
        // it reaches down to 3.1 and the trunk stops at 3.4.
        b.ellipsoid({0.1f, h * 1.05f, 0}, {1.4f, 1.1f, 1.4f}, 12, leafPaint(1.1f));
    } else if (kind == "conifer") {
        const float h = rng.range(6.0f, 8.5f);
        const vec4 needles{0.1f, 0.28f, 0.14f, 1};
        b.tube({{{0, -0.1f, 0}, 0.36f, 0.36f}, {{0, h * 0.5f, 0}, 0.2f, 0.2f}, {{0, h * 0.9f, 0}, 0.06f, 0.06f}}, 8, barkPaint);
        const int tiers = 5;
        for (int i = 0; i < tiers; ++i) {
            const float f = static_cast<float>(i) / tiers;
            // Tiers start 0.16 h apart but are 0.3 h tall, so each overlaps the next. The bases
            // climb from 0.18 h to 0.82 h while the radius falls from 0.24 h to 0.096 h; the last
            // tip, at 1.12 h, covers the trunk's end at 0.9 h.
            const float base = h * (0.18f + 0.16f * static_cast<float>(i));
            b.cone({0, base, 0}, {0, base + h * 0.3f, 0}, (1 - f * 0.75f) * h * 0.24f, 12,
                   [needles](vec3 p, vec3 n) { return shade(needles, 0.75f + 0.35f * std::max(0.0f, n.y) + 0.05f * std::sin(p.x * 17.0f)); });
        }
    } else if (kind == "palm") {
        const float h = rng.range(5.0f, 7.0f);
        const float lean = rng.range(0.4f, 1.0f);
        std::vector<Ring> trunk;
        for (int i = 0; i <= 8; ++i) {
            const float s = static_cast<float>(i) / 8;
            // The square makes the trunk leave the ground upright and lean more the higher it
            // gets.
            trunk.push_back({{lean * s * s, h * s - 0.1f, 0}, 0.34f - 0.12f * s, 0.34f - 0.12f * s});
        }
        b.tube(trunk, 8, [](vec3 p, vec3) { return shade({0.45f, 0.36f, 0.24f, 1}, 0.8f + 0.2f * std::sin(p.y * 9.0f)); });
        // Must equal the centre of the last trunk ring, or the fronds would hang beside the trunk.
        const vec3 top(lean, h - 0.1f, 0);
        for (int i = 0; i < 9; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 9 + rng.range(0, 0.3f);
            b.frond(top, {std::cos(a), rng.range(0.1f, 0.5f), std::sin(a)}, rng.range(2.4f, 3.2f), 0.7f, 1.4f, leafPaint(1.0f));
        }
        b.ellipsoid(top, {0.25f, 0.3f, 0.25f}, 8, flat({0.35f, 0.25f, 0.1f, 1}));
    } else if (kind == "fern") {
        for (int i = 0; i < 11; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 11 + rng.range(0, 0.4f);
            // The rise of 0.8 to 1.4 against a level reach of 1 sends the fronds up at 39 to 54
            // degrees; the palm's leave at 6 to 27.
            b.frond({0, 0.02f, 0}, {std::cos(a), rng.range(0.8f, 1.4f), std::sin(a)}, rng.range(0.8f, 1.2f), 0.28f, 0.5f, leafPaint(rng.range(0.9f, 1.2f)));
        }
    } else if (kind == "shrub") {
        const vec4 dry{0.32f, 0.36f, 0.16f, 1};
        for (int i = 0; i < 6; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 6 + rng.range(0, 1);
            const float r = rng.range(0.1f, 0.45f);
            b.ellipsoid({std::cos(a) * r, rng.range(0.3f, 0.55f), std::sin(a) * r}, vec3(rng.range(0.35f, 0.55f), rng.range(0.3f, 0.45f), rng.range(0.35f, 0.55f)), 10,
                        [dry](vec3 p, vec3 n) { return shade(dry, 0.75f + 0.3f * n.y + 0.06f * std::sin(p.x * 23.0f)); });
        }
    } else if (kind == "cactus") {
        const float h = rng.range(2.5f, 4.0f);
        const Paint green = [](vec3 p, vec3 n) {
            // Ribs: bands of light and shade round the stem.
            const float rib = 0.85f + 0.15f * std::sin(std::atan2(n.z, n.x) * 12.0f);
            return shade({0.22f, 0.42f, 0.2f, 1}, rib * (0.9f + 0.1f * std::sin(p.y * 3.0f)));
        };
        b.tube({{{0, -0.1f, 0}, 0.42f, 0.42f}, {{0, h * 0.5f, 0}, 0.45f, 0.45f}, {{0, h, 0}, 0.36f, 0.36f}}, 12, green);
        for (int arm = 0; arm < 2; ++arm) {
            const float side = arm == 0 ? -1.0f : 1.0f;
            const float y = h * rng.range(0.35f, 0.55f);
            const float up = rng.range(0.8f, 1.4f);
            // The arm begins 0.1 from the axis, well inside the stem, so the joint is hidden; it
            // then runs outward and turns up.
            b.tube({{{side * 0.1f, y, 0}, 0.26f, 0.26f}, {{side * 0.6f, y + 0.05f, 0}, 0.27f, 0.27f}, {{side * 0.7f, y + 0.4f, 0}, 0.26f, 0.26f},
                    {{side * 0.72f, y + 0.4f + up, 0}, 0.24f, 0.24f}},
                   10, green);
        }
    } else {
        throw std::runtime_error("no plant kind " + kind);
    }
    return rigid(b);
}

GenModel makeRock(uint32_t seed) {
    Rng rng(seed);
    MeshBuilder b;
    const vec4 stone{0.46f, 0.44f, 0.41f, 1};
    const Paint p = [stone](vec3 q, vec3 n) {
        // Paler where rain and sun reach, with streaks of darker mineral.
        const float streak = 0.92f + 0.08f * std::sin(q.y * 9.0f + q.x * 5.0f);
        // Sides and undersides share the factor 0.75, and only upward faces rise towards 1.05,
        // before the streaks darken them.
        return shade(stone, (0.75f + 0.3f * std::max(0.0f, n.y)) * streak);
    };
    const vec3 radii(rng.range(0.8f, 1.4f), rng.range(0.6f, 1.0f), rng.range(0.8f, 1.3f));
    // The squashed underside reaches about 0.45 of the vertical radius below the centre, and the
    // centre is only 0.35 up, so a typical rock sinks a tenth of that radius into the ground.
    b.rock({0, radii.y * 0.35f, 0}, radii, seed, p);
    // Even seeds get a smaller rock overlapping the first; of the seeds 1 to 3 used in main.cpp
    // that is only 2. The changed seed keeps it from being a scaled copy.
    if (seed % 2 == 0) b.rock({radii.x * 0.9f, radii.y * 0.15f, radii.z * 0.3f}, radii * 0.45f, seed + 7, p);
    return rigid(b, {0.35f, 0.12f});
}

}  // namespace modelgen
