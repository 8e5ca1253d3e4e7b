/*
 * Turns the Terrain and solid Vegetation of one object into two separate forms: a Bullet shape for
 * collision and triangles for the navmesh. The Bullet side is a heightfield, wrapped in a compound
 * with a capsule or sphere per plant when there are solid plants. Its centre is shifted vertically
 * by terrainShapeOffset, and plants are placed relative to that shifted centre. The navmesh side
 * reads the terrain samples directly, clips them to a square round the play centre and adds plants
 * as boxes. Without a Terrain neither form is produced.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/bullet_world.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"

namespace hunt {

void TerrainCollider::reflect(Reflect<TerrainCollider>& r) { r.field("navExtent", &TerrainCollider::navExtent); }

Vec3 terrainShapeOffset(const TerrainCollider& c) {
    // Bullet centres a heightfield on the middle of its height range.
    const Terrain* t = c.gameObject().getComponent<Terrain>();
    // For heights from -10 to 30 the shape must be raised by 10 to put its samples back at their
    // true height.
    return t ? Vec3(0, (t->minHeight() + t->maxHeight()) * 0.5f, 0) : Vec3(0, 0, 0);
}

void buildTerrainShape(const TerrainCollider& c, ColliderRecord& rec) {
    const Terrain* t = c.gameObject().getComponent<Terrain>();
    if (!t) return;  // nothing to collide with; the loader's check names the object
    const std::vector<float>& h = t->heights();
    const int n = t->samples();
    // The record keeps the samples: the shape reads them in place.
    rec.meshVertices.assign(h.begin(), h.end());
    // The shape holds a raw pointer into meshVertices, so that vector must not be resized or freed
    // while the shape lives. The 1 selects Y as the up axis.
    auto ground = std::make_unique<btHeightfieldTerrainShape>(n, n, rec.meshVertices.data(), t->minHeight(), t->maxHeight(), 1, false);
    // Samples lie one unit apart in the shape, so only x and z are scaled; heights are already in
    // metres.
    ground->setLocalScaling(btVector3(t->spacing(), 1, t->spacing()));
    const Vec3 origin = t->transform().position() + terrainShapeOffset(c);

    std::vector<const Vegetation*> solids;
    for (const auto& comp : c.gameObject().components())
        if (auto* v = dynamic_cast<const Vegetation*>(comp.get()); v && v->solid() && !v->instances().empty()) solids.push_back(v);
    if (solids.empty()) {
        rec.shape = std::move(ground);
        return;
    }
    // True gives the compound a bounding-box tree, so a query need not test every plant.
    auto compound = std::make_unique<btCompoundShape>(true);
    btTransform id;
    id.setIdentity();
    compound->addChildShape(id, ground.get());
    // A compound does not own its children, so the record keeps them alive.
    rec.parts.push_back(std::move(ground));
    for (const Vegetation* v : solids)
        for (const PlantInstance& p : v->instances()) {
            const PlantSolid s = v->solidOf(p);
            std::unique_ptr<btCollisionShape> shape;
            // Bullet's capsule height excludes the two caps: a trunk 5 m high with radius 0.5 gets
            // 4. The floor at 0 covers solids shorter than their own diameter.
            if (s.height > 0) shape = std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2 * s.radius));
            else shape = std::make_unique<btSphereShape>(s.radius);
            btTransform at;
            at.setIdentity();
            // Takes out the vertical shift along with the terrain position: with a shift of 10 and
            // the terrain at y = 0, a centre at y = 12 becomes 2.
            at.setOrigin(bt(s.center - origin));
            compound->addChildShape(at, shape.get());
            rec.parts.push_back(std::move(shape));
        }
    rec.shape = std::move(compound);
}

void TerrainCollider::appendNavGeometry(TriangleMesh& out, std::vector<unsigned char>& walkable) const {
    const Terrain* t = gameObject().getComponent<Terrain>();
    if (!t) return;
    const int n = t->samples();
    const Vec3 o = t->transform().position();
    // The y of playCenter runs along world z. The extent is at least 1 m, even if navExtent is
    // zero or negative.
    const float cx = o.x + t->playCenter.x, cz = o.z + t->playCenter.y, ext = std::max(navExtent, 1.0f);
    const float step = t->spacing();
    // The grid starts half the terrain size before its origin: with size 1024 and spacing 2, the
    // origin falls on index 256.
    auto index = [&](float world, float origin) { return static_cast<int>(std::floor((world - origin + t->size / 2) / step)); };
    // The extra 1 takes in the far edge of the last cell touched; clamping cuts the window off at
    // the terrain's border.
    const int i0 = std::clamp(index(cx - ext, o.x), 0, n - 1), i1 = std::clamp(index(cx + ext, o.x) + 1, 0, n - 1);
    const int j0 = std::clamp(index(cz - ext, o.z), 0, n - 1), j1 = std::clamp(index(cz + ext, o.z) + 1, 0, n - 1);
    // A window wholly off the terrain clamps to a single row or column, and then no obstacles are
    // added either.
    if (i1 <= i0 || j1 <= j0) return;
    // The mesh may already hold other geometry, so new indices start after its vertices.
    const int base = static_cast<int>(out.vertices.size()), w = i1 - i0 + 1;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) out.vertices.push_back(t->samplePosition(i, j));
    const size_t before = out.indices.size();
    // Counter-clockwise seen from above (+Y), split like the heightfield: along (i+1, j)–(i, j+1).
    for (int j = 0; j < j1 - j0; ++j)
        for (int i = 0; i < i1 - i0; ++i) {
            // The corners are a (i, j), b (i+1, j), c (i, j+1) and d (i+1, j+1). With base 0 and w
            // = 3, cell (1, 1) uses 4, 5, 7 and 8.
            const int a = base + j * w + i, b = a + 1, c = a + w, d = c + 1;
            out.indices.insert(out.indices.end(), {a, c, b, b, c, d});
        }
    // One flag per triangle, in the order of the indices; resize fills only the new entries and
    // leaves earlier ones as they are.
    walkable.resize(walkable.size() + (out.indices.size() - before) / 3, 1);
    // Trunks and rocks as boxes standing on the ground, so agents path round them.
    for (const auto& comp : gameObject().components()) {
        auto* v = dynamic_cast<const Vegetation*>(comp.get());
        if (!v || !v->solid()) continue;
        for (const PlantInstance& p : v->instances()) {
            // Tests the plant's position alone, so one just outside the square is left out even if
            // its solid reaches in.
            if (std::fabs(p.position.x - cx) > ext || std::fabs(p.position.z - cz) > ext) continue;
            const PlantSolid s = v->solidOf(p);
            // A solid without height is a sphere in the collision shape, so its box takes the
            // radius on all three axes.
            const Vec3 half{s.radius, s.height > 0 ? s.height / 2 : s.radius, s.radius};
            const size_t b0 = out.indices.size();
            appendPrimitive(PrimitiveMesh::Box, out, [&](Vec3 q) { return s.center + q * half * 2.0f; });
            // Flag 0 marks these triangles as obstacles, and the count comes from what the box
            // really appended.
            walkable.resize(walkable.size() + (out.indices.size() - b0) / 3, 0);
        }
    }
}

}  // namespace hunt
