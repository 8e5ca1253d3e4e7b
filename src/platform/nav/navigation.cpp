/*
 * Turns the scene's marked geometry into Detour navmeshes, answers point and path queries on them,
 * and keeps the list of agents that walk them. build gathers all triangles once and cuts the
 * default navmesh; layerFor cuts further ones from the same triangles when a new agent width is
 * asked for. Each navmesh is built tile by tile with Recast, packed into bytes, kept in a disk
 * cache and loaded from those bytes, whether fresh or cached. Agents hold raw pointers into the
 * layers, so they are unplaced before the layers go. Route searches share one path buffer, which
 * the next search overwrites.
 */
#include "platform/nav/navigation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "platform/nav/nav_internal.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_geometry.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/render_types.h"

namespace hunt {

namespace {

/// Bumped whenever the way geometry becomes a navmesh changes, so old cache files are not reused.
constexpr uint32_t kBuildVersion = 5;
/// A side of the voxel grid longer than this many cells gets coarser cells: build time stays bounded.
constexpr int kMaxGridSide = 800;
constexpr int kInitialCrowd = 256;
/// Nodes the planner may visit in one search.
constexpr int kSearchNodes = 8192;

// ---------------------------------------------------------------- input geometry

}  // namespace

// Kept after the build, since navmeshes for other widths are cut from it later. walkable has to
// hold one entry for every three indices of mesh, so whatever adds triangles must extend both.
struct NavGeometry {
    TriangleMesh mesh;
    std::vector<unsigned char> walkable;  // per triangle
    std::vector<std::string> sources;
    uint64_t hash = 0;  // of the triangles, for the cache
};

namespace {

using Soup = NavGeometry;

glm::mat4 localToWorld(const Transform& t) {
    // Built from the transform's own point mapping, which carries the whole parent chain.
    const Vec3 o = t.transformPoint({0, 0, 0});
    // The mapped unit point less the mapped origin is the axis with rotation and scale in it. At
    // (5, 0, 0) with scale 2, the x point maps to (7, 0, 0) and the column is (2, 0, 0).
    const Vec3 x = t.transformPoint({1, 0, 0}) - o;
    const Vec3 y = t.transformPoint({0, 1, 0}) - o;
    const Vec3 z = t.transformPoint({0, 0, 1}) - o;
    return glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(o, 1));
}

void addPrimitive(Soup& soup, PrimitiveMesh mesh, const glm::mat4& m, Vec3 offset, Vec3 scale, bool walkable) {
    const size_t before = soup.mesh.indices.size();
    appendPrimitive(mesh, soup.mesh, [&](Vec3 v) { return Vec3(m * glm::vec4(offset + v * scale, 1)); });
    // Counts the triangles from the growth of the index list: 36 new indices add 12 entries.
    soup.walkable.resize(soup.walkable.size() + (soup.mesh.indices.size() - before) / 3, walkable);
}

/// The object's collision shapes as triangles, or its mesh renderer's primitive when it has none.
void addObject(Soup& soup, const GameObject& o, bool walkable) {
    const glm::mat4 m = localToWorld(o.transform());
    bool any = false;
    for (const auto& c : o.components()) {
        if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
            addPrimitive(soup, PrimitiveMesh::Box, m, box->center, box->size, walkable);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c.get())) {
            addPrimitive(soup, PrimitiveMesh::Sphere, m, sphere->center, Vec3(sphere->radius * 2), walkable);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c.get())) {
            const float across = cap->radius * 2, along = cap->height / 2;
            const Vec3 s = cap->direction == 0 ? Vec3(along, across, across) : cap->direction == 2 ? Vec3(across, across, along)
                                                                                                     : Vec3(across, along, across);
            addPrimitive(soup, cap->direction == 1 ? PrimitiveMesh::Capsule : PrimitiveMesh::Box, m, cap->center, s, walkable);
        } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c.get())) {
            // The terrain is handed both lists and extends them itself.
            terrain->appendNavGeometry(soup.mesh, soup.walkable);
        } else if (dynamic_cast<PlaneCollider*>(c.get())) {
            addPrimitive(soup, PrimitiveMesh::Plane, m, static_cast<Collider*>(c.get())->center, Vec3(1), walkable);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c.get())) {
            if (mesh->vertices.empty()) {
                addPrimitive(soup, mesh->mesh, m, mesh->center, Vec3(1), walkable);
            } else {
                const int base = static_cast<int>(soup.mesh.vertices.size());
                for (const Vec3& v : mesh->vertices) soup.mesh.vertices.push_back(Vec3(m * glm::vec4(mesh->center + v, 1)));
                // Drops a trailing incomplete triangle: 10 indices give 9.
                const size_t whole = mesh->triangles.size() / 3 * 3;
                // Good or bad, each index yields one entry, which keeps the list a multiple of
                // three and in step with walkable.
                for (size_t i = 0; i < whole; ++i)
                    if (mesh->triangles[i] >= 0 && mesh->triangles[i] < static_cast<int>(mesh->vertices.size()))
                        soup.mesh.indices.push_back(base + mesh->triangles[i]);
                    else
                        soup.mesh.indices.push_back(base);  // a broken index: the loader refuses it, this keeps us safe
                soup.walkable.resize(soup.mesh.indices.size() / 3, walkable);
            }
        } else {
            // Skips the line that sets any, so an object whose components give no shape here still
            // falls back to its renderer's primitive.
            continue;
        }
        any = true;
    }
    if (!any)
        if (auto* r = o.getComponent<MeshRenderer>()) addPrimitive(soup, r->mesh, m, {0, 0, 0}, Vec3(1), walkable);
}

// An inactive object cuts off its whole branch. A child with its own NavMeshStatic is left out
// because build visits it from that marker; taking it here too would add its triangles twice and
// override its own walkable setting.
void collect(Soup& soup, const GameObject& o, bool walkable, bool children) {
    if (!o.activeInHierarchy()) return;
    addObject(soup, o, walkable);
    if (!children) return;
    for (Transform* c : o.transform().children())
        if (!c->gameObject().getComponent<NavMeshStatic>()) collect(soup, c->gameObject(), walkable, true);
}

// Takes the running hash as h, so several blocks can be chained into one value. Their order
// matters.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// ---------------------------------------------------------------- Recast

/// A navmesh as bytes: a header with the tiling, then each tile's Detour data. This is what the
/// cache holds.
struct Built {
    std::vector<unsigned char> bytes;
    std::string error;
    // A failed build is an empty byte list with the reason in error.
    explicit operator bool() const { return !bytes.empty(); }
};

constexpr uint32_t kFileMagic = 0x56414e48;  // "HNAV"
/// Cells along a side of one tile. Small tiles keep polygons small, and the planner, which costs
/// a route through the middles of polygon edges, then finds the short way round an obstacle.
constexpr int kTileCells = 32;

// Copied to and from the cache file as raw memory, so its layout is the file format. A change of
// fields needs a new kBuildVersion, which makes loadNavMesh refuse the old files.
struct FileHeader {
    uint32_t magic = kFileMagic;
    uint32_t version = kBuildVersion;
    dtNavMeshParams params{};
    int32_t tiles = 0;
};

void appendBytes(std::vector<unsigned char>& out, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
}

// Holds references only, so the arrays must outlive it. mine lists triangle numbers; triangle 4
// starts at tris[12].
struct TileInput {
    const std::vector<float>& verts;  // x, y, z per vertex
    const std::vector<int>& tris;
    const std::vector<unsigned char>& areas;  // per triangle
    const std::vector<int>& mine;  // the triangles over this tile
};

/// One tile of the navmesh: Recast over the triangles near it, within bounds `bmin`-`bmax`
/// (the tile grown by a border, so the tile's edge is cut like the inside). Returns the Detour
/// tile data (dtAlloc'd), or nullptr with `error` set when the tile has no walkable polygon.
unsigned char* buildTile(const TileInput& in, rcConfig cfg, int tx, int ty, int& size, std::string& error) {
    size = 0;
    rcContext ctx(false);
    // Frees the intermediate results on each way out, including the early returns, where the later
    // ones are still null.
    struct Cleanup {
        rcHeightfield* hf = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcContourSet* cset = nullptr;
        rcPolyMesh* pmesh = nullptr;
        rcPolyMeshDetail* dmesh = nullptr;
        ~Cleanup() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } c;
    c.hf = rcAllocHeightfield();
    if (!c.hf || !rcCreateHeightfield(&ctx, *c.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "the voxel grid could not be made";
        return nullptr;
    }
    // Only the triangle list is narrowed to this tile. The vertices go in whole, because the
    // indices still count from the start of the full array.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(in.mine.size() * 3);
    for (int t : in.mine) {
        tris.insert(tris.end(), in.tris.begin() + t * 3, in.tris.begin() + t * 3 + 3);
        areas.push_back(in.areas[t]);
    }
    const int nv = static_cast<int>(in.verts.size() / 3);
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), nv, tris.data(), areas.data(), static_cast<int>(areas.size()), *c.hf,
                              cfg.walkableClimb)) {
        error = "rasterising failed";
        return nullptr;
    }
    // The order matters. The first filter makes low obstacles such as kerbs walkable, and the next
    // two take away ledges and places without headroom. Run last, the first could bring back spans
    // the others had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *c.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *c.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *c.hf);
    c.chf = rcAllocCompactHeightfield();
    if (!c.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *c.hf, *c.chf)) {
        error = "no walkable surface";
        return nullptr;
    }
    // Watershed regions: compact polygons that follow the open ground, so routes run close to the
    // straight line (monotone regions make long slivers the planner zigzags across).
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *c.chf) || !rcBuildDistanceField(&ctx, *c.chf) ||
        !rcBuildRegions(&ctx, *c.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "regions could not be formed";
        return nullptr;
    }
    c.cset = rcAllocContourSet();
    if (!c.cset || !rcBuildContours(&ctx, *c.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *c.cset)) {
        error = "contours could not be traced";
        return nullptr;
    }
    // Normal for a tile that holds only obstacles or slopes. buildNavData goes on with the other
    // tiles and uses the message only if none succeeds.
    if (c.cset->nconts == 0) {
        error = "no walkable polygon (is the ground facing up and wide enough for an agent?)";
        return nullptr;
    }
    c.pmesh = rcAllocPolyMesh();
    if (!c.pmesh || !rcBuildPolyMesh(&ctx, *c.cset, cfg.maxVertsPerPoly, *c.pmesh)) {
        error = "polygons could not be formed";
        return nullptr;
    }
    if (c.pmesh->npolys == 0) {
        error = "no walkable polygon (is the ground facing up and wide enough for an agent?)";
        return nullptr;
    }
    c.dmesh = rcAllocPolyMeshDetail();
    if (!c.dmesh || !rcBuildPolyMeshDetail(&ctx, *c.pmesh, *c.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *c.dmesh)) {
        error = "the detail mesh could not be made";
        return nullptr;
    }
    // The query filters let through only polygons with kWalkFlag, so one left at 0 is in the mesh
    // but can't be found or crossed.
    for (int i = 0; i < c.pmesh->npolys; ++i) c.pmesh->flags[i] = c.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = c.pmesh->verts;
    p.vertCount = c.pmesh->nverts;
    p.polys = c.pmesh->polys;
    p.polyAreas = c.pmesh->areas;
    p.polyFlags = c.pmesh->flags;
    p.polyCount = c.pmesh->npolys;
    p.nvp = c.pmesh->nvp;
    p.detailMeshes = c.dmesh->meshes;
    p.detailVerts = c.dmesh->verts;
    p.detailVertsCount = c.dmesh->nverts;
    p.detailTris = c.dmesh->tris;
    p.detailTriCount = c.dmesh->ntris;
    // Back from whole cells to metres, so the tile records the rounded sizes it was really cut
    // with: a climb of 0.5 m at a cell height of 0.2 m becomes 2 cells, or 0.4 m.
    p.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    p.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    p.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    // These bounds come from the polygon mesh, where Recast has already taken the border off.
    // Those in cfg still include it and would make neighbouring tiles overlap.
    rcVcopy(p.bmin, c.pmesh->bmin);
    rcVcopy(p.bmax, c.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    // The caller owns the buffer and releases it with dtFree.
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "the navmesh data could not be made";
        return nullptr;
    }
    return data;
}

Built buildNavData(const Soup& soup, const NavMeshBuildSettings& s) {
    Built out;
    const auto& verts = soup.mesh.vertices;
    const int nv = static_cast<int>(verts.size());
    const int nt = soup.mesh.triangleCount();
    if (nt == 0) {
        out.error = "there are no triangles";
        return out;
    }
    std::vector<float> v(static_cast<size_t>(nv) * 3);
    for (int i = 0; i < nv; ++i) std::memcpy(&v[static_cast<size_t>(i) * 3], &verts[i], sizeof(float) * 3);
    const std::vector<int> tris(soup.mesh.indices.begin(), soup.mesh.indices.begin() + nt * 3);

    rcConfig cfg{};
    float bmin[3], bmax[3];
    rcCalcBounds(v.data(), nv, bmin, bmax);
    const float side = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // A scene 400 m on its longer side gets cells of at least 400 / 800 = 0.5 m; at 100 m the
    // limit is 0.125 m and cellSize wins if it is larger. Sizes below that are counted in cells
    // follow from this value.
    cfg.cs = std::max(s.cellSize, side / kMaxGridSide);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid does not promise more than the
    // settings allow. With 0.2 m cells a radius of 0.5 m takes 3 cells, and a climb of 0.5 m takes
    // 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: isolated patches under 64 cells are dropped, and regions under 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = kTileCells;
    // Each tile is cut with a border of cells round it, wide enough for the erosion by the agent's
    // radius to see the walls beyond the tile's edge.
    cfg.borderSize = cfg.walkableRadius + 3;
    // An agent radius of 3 cells gives a border of 6, so the grid is 32 + 2 * 6 = 44 cells a side.
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    // Room above the highest surface for the agents standing on it, and below the lowest.
    bmin[1] -= 2 * cfg.ch;
    bmax[1] += s.agentHeight;
    const float tileSide = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Rounded up so the last tile covers the remainder: 20 m of ground in tiles of 6.4 m takes 4.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileSide)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileSide)));

    // Walkable sources are marked by slope; obstacles stay unwalkable but still block.
    rcContext ctx(false);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    for (int t = 0; t < nt; ++t)
        if (soup.walkable[t]) rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, tris.data() + t * 3, 1, &areas[t]);

    // Each triangle goes to the tiles its footprint (grown by the border) touches.
    std::vector<std::vector<int>> perTile(static_cast<size_t>(tilesX) * tilesZ);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With tiles of 6.4 m and a border of 1.2 m, a triangle reaching from x = 5.5 to 6 past bmin
    // spans 4.3 to 7.2 once grown, so it goes to tiles 0 and 1. Tile 1 needs it although it lies
    // outside, because a wall there still narrows the ground inside.
    for (int t = 0; t < nt; ++t) {
        float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (int k = 0; k < 3; ++k) {
            const float* p = &v[static_cast<size_t>(tris[t * 3 + k]) * 3];
            // The second entry of lo and hi is z, as tiles are laid out on the ground plane.
            lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
        }
        // Growing by the border takes triangles at the rim past the grid, to tile -1 for instance,
        // so the range is clamped.
        const int x0 = std::clamp(static_cast<int>(std::floor((lo[0] - border - bmin[0]) / tileSide)), 0, tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((hi[0] + border - bmin[0]) / tileSide)), 0, tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((lo[1] - border - bmin[2]) / tileSide)), 0, tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((hi[1] + border - bmin[2]) / tileSide)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) perTile[static_cast<size_t>(z) * tilesX + x].push_back(t);
    }

    FileHeader header;
    rcVcopy(header.params.orig, bmin);
    header.params.tileWidth = tileSide;
    header.params.tileHeight = tileSide;
    header.params.maxTiles = tilesX * tilesZ;
    header.params.maxPolys = 1 << 10;  // per tile; 32 cells a side make far fewer
    std::vector<unsigned char> tiles;
    std::string firstError;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const std::vector<int>& mine = perTile[static_cast<size_t>(z) * tilesX + x];
            if (mine.empty()) continue;
            rcConfig tc = cfg;
            tc.bmin[0] = bmin[0] + static_cast<float>(x) * tileSide - border;
            // The same floor for each tile keeps their height cells aligned, so surfaces meet at
            // the tile edges.
            tc.bmin[1] = bmin[1];
            tc.bmin[2] = bmin[2] + static_cast<float>(z) * tileSide - border;
            tc.bmax[0] = bmin[0] + static_cast<float>(x + 1) * tileSide + border;
            tc.bmax[1] = bmax[1];
            tc.bmax[2] = bmin[2] + static_cast<float>(z + 1) * tileSide + border;
            int size = 0;
            std::string error;
            unsigned char* data = buildTile(TileInput{v, tris, areas, mine}, tc, x, z, size, error);
            // One tile without ground doesn't stop the build. The first reason is kept for the
            // case that no tile succeeds.
            if (!data) {
                if (firstError.empty()) firstError = error;
                continue;
            }
            const int32_t n = size;
            // The length goes in front of the data because tiles differ in size; loadNavMesh reads
            // the pairs in this order.
            appendBytes(tiles, &n, sizeof n);
            appendBytes(tiles, data, static_cast<size_t>(size));
            dtFree(data);
            ++header.tiles;
        }
    if (header.tiles == 0) {
        out.error = firstError.empty() ? "no walkable polygon (is the ground facing up and wide enough for an agent?)" : firstError;
        return out;
    }
    // Written after the tiles are cut, since only now is their number known, but placed first in
    // the bytes.
    appendBytes(out.bytes, &header, sizeof header);
    out.bytes.insert(out.bytes.end(), tiles.begin(), tiles.end());
    return out;
}

/// The navmesh of `bytes` as built above; null when they are not such a navmesh (a damaged cache file).
dtNavMesh* loadNavMesh(const std::vector<unsigned char>& bytes) {
    FileHeader header;
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    // Refuses files of another format or build version before any of their sizes are used.
    if (header.magic != kFileMagic || header.version != kBuildVersion || header.tiles <= 0 || header.params.maxTiles <= 0) return nullptr;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&header.params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    size_t at = sizeof header;
    for (int i = 0; i < header.tiles; ++i) {
        int32_t size = 0;
        // at never passes the end of bytes, so this unsigned subtraction can't wrap round. The
        // check on size below keeps it that way.
        if (bytes.size() - at < sizeof size) break;
        std::memcpy(&size, bytes.data() + at, sizeof size);
        at += sizeof size;
        if (size <= 0 || bytes.size() - at < static_cast<size_t>(size)) break;
        // Must come from dtAlloc, because DT_TILE_FREE_DATA makes the navmesh release it with
        // Detour's own allocator. That ownership passes only when addTile succeeds; on failure the
        // copy is freed here.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, bytes.data() + at, static_cast<size_t>(size));
        at += static_cast<size_t>(size);
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            break;
        }
        // The only successful way out: the last tile is in and no bytes are left over. A break or
        // a surplus ends in the cleanup below.
        if (i == header.tiles - 1 && at == bytes.size()) return mesh;
    }
    dtFreeNavMesh(mesh);
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the service

namespace {

/// Agent widths share a navmesh in steps of this many m (rounded up, so each fits the one it gets).
constexpr float kRadiusStep = 0.1f;

// 0.52 gives 5.2 steps, rounded up to 6, so 0.6 m. The small subtraction stops float noise from
// lifting an exact 0.5 to the next step, and the minimum gives a radius of 0 the 0.1 m navmesh.
float layerRadius(float radius) { return std::max(kRadiusStep, std::ceil(radius / kRadiusStep - 1e-3f) * kRadiusStep); }

}  // namespace

NavigationImpl::NavigationImpl(EngineCore& e, const NavMeshBuildSettings& s) : engine(e), settings(s) {}
NavigationImpl::~NavigationImpl() = default;

Navigation::Navigation(EngineCore& engine) : m(std::make_unique<NavigationImpl>(engine, settings)) {
    m->filter.setIncludeFlags(kWalkFlag);
    m->filter.setExcludeFlags(0);
}

Navigation::~Navigation() {
    // Agents may outlive the service. Cleared like this they count as off the mesh and no longer
    // reach into a crowd that is gone.
    for (NavMeshAgent* a : m->agents) {
        a->m_crowdIndex = -1;
        a->m_layer = nullptr;
        a->m_registered = false;
    }
}

bool Navigation::hasNavMesh() const { return m->defaultLayer() && m->defaultLayer()->polygons > 0; }
int Navigation::polygonCount() const { return m->defaultLayer() ? m->defaultLayer()->polygons : 0; }
bool Navigation::loadedFromCache() const { return m->defaultLayer() && m->defaultLayer()->fromCache; }
int Navigation::navMeshCount() const {
    int n = 0;
    // Failed widths stay in layers as a reminder not to try them again, so they are left out of
    // the count.
    for (const auto& l : m->layers) n += !l->failed;
    return n;
}

// The cache sits next to the data directory: game/data gives game/hunt-navmesh-cache, and a bare
// data gives a folder in the working directory. An empty result turns caching off.
std::string Navigation::cacheDir() const {
    const std::filesystem::path data = m->engine.options().dataDir;
    if (data.empty()) return {};
    const std::filesystem::path parent = data.lexically_normal().parent_path();
    return (parent.empty() ? std::filesystem::path("hunt-navmesh-cache") : parent / "hunt-navmesh-cache").string();
}

void NavigationImpl::clear() {
    // Before the layers go, since unplace still calls into their crowds. The agents stay
    // registered, and build places them again.
    for (NavMeshAgent* a : agents) unplace(*a);
    layers.clear();
    geometry.reset();
    failed = false;
}

namespace {

/// The navmesh data of `geometry` cut for `s`, from the cache beside the data dir when it was cut before.
Built navData(const NavGeometry& geometry, const NavMeshBuildSettings& s, const std::string& dir, bool& fromCache) {
    fromCache = false;
    // The settings include the agent radius, so each width of the same geometry gets a file of its
    // own.
    const uint64_t h = fnv(geometry.hash, &s, sizeof s);
    const std::filesystem::path file = dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / fmt::format("navmesh-{:016x}.bin", h);
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            Built cached;
            cached.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // An empty file counts as a miss. Other contents are returned unchecked; loadNavMesh
            // judges them, and buildLayer removes a file it refuses.
            if (cached) {
                fromCache = true;
                return cached;
            }
        }
    }
    Built built = buildNavData(geometry, s);
    if (built && !file.empty()) {
        // Written beside its final name and renamed, so a parallel reader never sees half a file.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The process id keeps two processes that build the same navmesh from writing into one
        // temporary file.
        const std::filesystem::path tmp = file.string() + fmt::format(".{}.tmp", getpid());
        {
            std::ofstream out(tmp, std::ios::binary);
            out.write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
        }
        // Comes after the block above has closed the stream. A failed rename only costs the cache
        // entry, as the built data is returned either way.
        std::filesystem::rename(tmp, file, ec);
        if (ec) std::filesystem::remove(tmp, ec);
    }
    return built;
}

void removeCached(const NavGeometry& geometry, const NavMeshBuildSettings& s, const std::string& dir) {
    if (dir.empty()) return;
    // Must give the same name as navData, or the damaged file would stay and be read again.
    const uint64_t h = fnv(geometry.hash, &s, sizeof s);
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(dir) / fmt::format("navmesh-{:016x}.bin", h), ec);
}

}  // namespace

// Null until build has gathered geometry. A negative radius means the default navmesh; others are
// rounded to their step and looked up, and cut on first use, which can take a while inside a
// simple query. A width that failed before returns null without another attempt.
NavLayer* NavigationImpl::layerFor(float radius) {
    if (!geometry) return nullptr;
    if (radius < 0) return defaultLayer();
    const float r = layerRadius(radius);
    for (const auto& l : layers)
        if (l->radius == r) return l->failed ? nullptr : l.get();
    return buildLayer(r);
}

NavLayer* NavigationImpl::buildLayer(float r) {
    auto layer = std::make_unique<NavLayer>();
    layer->radius = r;
    NavMeshBuildSettings s = settings;
    s.agentRadius = r;
    const std::string dir = engine.service<Navigation>().cacheDir();
    // The second round exists for a damaged cache file: the first round refuses it and deletes it,
    // and the second builds afresh. Fresh data that is refused ends the loop, since building it
    // again would change nothing.
    for (int attempt = 0; attempt < 2 && !layer->mesh; ++attempt) {
        const Built built = navData(*geometry, s, dir, layer->fromCache);
        if (!built) {
            engine.log().engineWarning("navmesh of {}: the walkable geometry ({}) yields no navmesh{}: {}; agents stay where they are",
                                       engine.activeScene().name, fmt::join(geometry->sources, ", "),
                                       layers.empty() ? std::string() : fmt::format(" for agents of radius {} m", r), built.error);
            break;
        }
        layer->mesh.reset(loadNavMesh(built.bytes));
        if (layer->mesh) break;
        if (!layer->fromCache) {
            engine.log().engineWarning("navmesh of {}: the built data was refused", engine.activeScene().name);
            break;
        }
        removeCached(*geometry, s, dir);  // a damaged cache file: build afresh
    }
    // The failure is stored, so later calls for this width neither rebuild nor log again.
    if (!layer->mesh) {
        layer->failed = true;
        layers.push_back(std::move(layer));
        return nullptr;
    }
    const dtNavMesh& mesh = *layer->mesh;
    // Tile slots without ground have no header and are passed over.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) layer->polygons += tile->header->polyCount;
    layer->query.reset(dtAllocNavMeshQuery());
    layer->query->init(layer->mesh.get(), kSearchNodes);
    int wanted = 0;
    // Makes room at once for the registered agents of this width: 300 of them get a crowd of 300,
    // while 10 get the initial 256. Agents added later can still make place double it.
    for (const NavMeshAgent* a : agents) wanted += layerRadius(a->radius) == r;
    makeCrowd(*layer, std::max(kInitialCrowd, wanted));
    layers.push_back(std::move(layer));
    // The pointer stays good when layers grows, because the vector moves only the unique_ptrs.
    return layers.back().get();
}

bool Navigation::build() {
    m->clear();
    auto geometry = std::make_unique<NavGeometry>();
    for (NavMeshStatic* s : m->engine.findAll<NavMeshStatic>()) {
        collect(*geometry, s->gameObject(), s->walkable, s->includeChildren);
        geometry->sources.push_back(s->gameObject().path());
    }
    // failed stays false here, so agents in such a scene are not reported as off the mesh.
    if (geometry->sources.empty()) return false;  // a scene without navigation

    uint64_t h = 14695981039346656037ull;
    h = fnv(h, &kBuildVersion, sizeof kBuildVersion);
    h = fnv(h, geometry->mesh.vertices.data(), geometry->mesh.vertices.size() * sizeof(Vec3));
    h = fnv(h, geometry->mesh.indices.data(), geometry->mesh.indices.size() * sizeof(int));
    // The same triangles with other walkable marks make another navmesh, so the marks belong in
    // the hash.
    h = fnv(h, geometry->walkable.data(), geometry->walkable.size());
    geometry->hash = h;
    // Stored before buildLayer runs, which reads it from there.
    m->geometry = std::move(geometry);

    // The default width first: it answers the queries that name no agent.
    if (!m->buildLayer(settings.agentRadius)) {
        m->failed = true;
        for (NavMeshAgent* a : m->agents) m->reportOffMesh(*a);
        return false;
    }
    // Agents enabled before the build get their slots now. Placing one of another width cuts its
    // navmesh on the way.
    for (NavMeshAgent* a : m->agents) m->place(*a, a->transform().position() - Vec3(0, a->baseOffset, 0));
    return true;
}

// Replaces the layer's crowd, which makes the indices of the old one meaningless. When agents are
// in it, the caller must clear their slots first and place them again afterwards, as place does.
void NavigationImpl::makeCrowd(NavLayer& layer, int capacity) {
    layer.crowd.reset(dtAllocCrowd());
    layer.crowdCapacity = capacity;
    layer.crowd->init(capacity, kMaxAgentRadius, layer.mesh.get());
    configureCrowd(*layer.crowd);
}

void configureCrowd(dtCrowd& crowd) {
    // Slot 0 is the one crowdParams selects. Its values are copied first so that settings not
    // named here keep Detour's defaults.
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    // Sampling 5 directions on 2 rings plus the centre, in a single pass, tries 11 velocities per
    // agent, which keeps avoidance cheap in large crowds.
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    crowd.setObstacleAvoidanceParams(0, &p);
    // The crowd has its own filter, separate from the one used for queries, and both must accept
    // the same polygons.
    crowd.getEditableFilter(0)->setIncludeFlags(kWalkFlag);
}

// extents are half sizes of the search box. Returns 0 and leaves onMesh alone when the box holds
// no walkable polygon.
dtPolyRef NavigationImpl::nearest(const NavLayer& layer, Vec3 p, Vec3 extents, Vec3& onMesh) const {
    if (!layer.query) return 0;
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(layer.query->findNearestPoly(&p.x, &extents.x, &filter, &ref, out)) || !ref) return 0;
    onMesh = fromDt(out);
    return ref;
}

// Leaves n polygons in the shared path member, to be used or copied before the next search. A
// target that can't be reached still gives true, with a route to the polygon closest to it;
// callers that care compare path[n - 1] with endRef.
bool NavigationImpl::findRoute(const NavLayer& layer, dtPolyRef startRef, dtPolyRef endRef, const float* start, const float* end, int& n) {
    n = 0;
    return dtStatusSucceed(layer.query->findPath(startRef, endRef, start, end, &filter, path, &n, kMaxPathPolys)) && n > 0;
}

bool Navigation::samplePosition(Vec3 position, Vec3& onMesh, float maxDistance, float agentRadius) const {
    const NavLayer* layer = m->layerFor(agentRadius);
    Vec3 p;
    if (!layer || !m->nearest(*layer, position, Vec3(maxDistance), p)) return false;
    // The search covers a box, so its corners lie beyond maxDistance. With a limit of 2 m, a point
    // off by 1.5 m in both x and y is inside the box but 2.12 m away, and is refused.
    if (distance(p, position) > maxDistance) return false;
    onMesh = p;
    return true;
}

bool Navigation::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, float agentRadius) const {
    corners.clear();
    const NavLayer* layer = m->layerFor(agentRadius);
    if (!layer) return false;
    Vec3 a, b;
    const dtPolyRef ra = m->nearest(*layer, from, {2, 4, 2}, a);
    const dtPolyRef rb = m->nearest(*layer, to, {2, 4, 2}, b);
    if (!ra || !rb) return false;
    int n = 0;
    if (!m->findRoute(*layer, ra, rb, &a.x, &b.x, n)) return false;
    float pts[kMaxPathPolys * 3];
    int count = 0;
    // Detour pulls the end onto the last polygon, so an unreachable target gives corners that stop
    // short of it and the result is still true. Corners beyond kMaxPathPolys are cut off, which is
    // also the size of pts.
    layer->query->findStraightPath(&a.x, &b.x, m->path, n, pts, nullptr, nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i) corners.push_back(fromDt(pts + i * 3));
    return count > 0;
}

// ---------------------------------------------------------------- the frame

void Navigation::sceneLoaded() { build(); }

void Navigation::lateFrame() { updateAgents(m->engine.time().deltaTime); }

void Navigation::add(NavMeshAgent& a) {
    // A second call must not list the agent twice, or it would be updated twice a frame.
    if (a.m_registered) return;
    a.m_registered = true;
    a.m_triedPlacement = false;
    a.m_offMeshReported = false;
    m->agents.push_back(&a);
    // Three cases: the default navmesh failed, so the agent is reported; geometry is there, so it
    // is placed now; or nothing has been built yet, and it waits for build.
    if (m->failed) m->reportOffMesh(a);
    else if (m->geometry) m->place(a, a.transform().position() - Vec3(0, a.baseOffset, 0));
}

void Navigation::remove(NavMeshAgent& a) {
    if (!a.m_registered) return;
    // Gives back the slot while the layer is still known. Afterwards the service holds no pointer
    // to the agent, which may then be destroyed.
    m->unplace(a);
    a.m_registered = false;
    std::erase(m->agents, &a);
}

}  // namespace hunt
