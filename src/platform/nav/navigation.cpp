#include "platform/nav/navigation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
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
#include "platform/physics/wheel_collider.h"
#include "platform/render/render_types.h"

namespace hunt {

namespace {

/// Bumped whenever the way geometry becomes a navmesh changes, so old cache files are not reused.
constexpr uint32_t kBuildVersion = 3;
/// A side of the voxel grid longer than this many cells gets coarser cells: build time stays bounded.
constexpr int kMaxGridSide = 800;
constexpr int kInitialCrowd = 256;

// ---------------------------------------------------------------- input geometry

struct Soup {
    TriangleMesh mesh;
    std::vector<unsigned char> walkable;  // per triangle
    std::vector<std::string> sources;
};

glm::mat4 localToWorld(const Transform& t) {
    // Built from the transform's own point mapping, which carries the whole parent chain.
    const Vec3 o = t.transformPoint({0, 0, 0});
    const Vec3 x = t.transformPoint({1, 0, 0}) - o;
    const Vec3 y = t.transformPoint({0, 1, 0}) - o;
    const Vec3 z = t.transformPoint({0, 0, 1}) - o;
    return glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(o, 1));
}

void addPrimitive(Soup& soup, PrimitiveMesh mesh, const glm::mat4& m, Vec3 offset, Vec3 scale, bool walkable) {
    const size_t before = soup.mesh.indices.size();
    appendPrimitive(mesh, soup.mesh, [&](Vec3 v) { return Vec3(m * glm::vec4(offset + v * scale, 1)); });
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
        } else if (dynamic_cast<PlaneCollider*>(c.get())) {
            addPrimitive(soup, PrimitiveMesh::Plane, m, static_cast<Collider*>(c.get())->center, Vec3(1), walkable);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c.get())) {
            if (mesh->vertices.empty()) {
                addPrimitive(soup, mesh->mesh, m, mesh->center, Vec3(1), walkable);
            } else {
                const int base = static_cast<int>(soup.mesh.vertices.size());
                for (const Vec3& v : mesh->vertices) soup.mesh.vertices.push_back(Vec3(m * glm::vec4(mesh->center + v, 1)));
                const size_t whole = mesh->triangles.size() / 3 * 3;
                for (size_t i = 0; i < whole; ++i)
                    if (mesh->triangles[i] >= 0 && mesh->triangles[i] < static_cast<int>(mesh->vertices.size()))
                        soup.mesh.indices.push_back(base + mesh->triangles[i]);
                    else
                        soup.mesh.indices.push_back(base);  // a broken index: the loader refuses it, this keeps us safe
                soup.walkable.resize(soup.mesh.indices.size() / 3, walkable);
            }
        } else {
            continue;
        }
        any = true;
    }
    if (!any)
        if (auto* r = o.getComponent<MeshRenderer>()) addPrimitive(soup, r->mesh, m, {0, 0, 0}, Vec3(1), walkable);
}

void collect(Soup& soup, const GameObject& o, bool walkable, bool children) {
    if (!o.activeInHierarchy()) return;
    addObject(soup, o, walkable);
    if (!children) return;
    for (Transform* c : o.transform().children())
        if (!c->gameObject().getComponent<NavMeshStatic>()) collect(soup, c->gameObject(), walkable, true);
}

uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// ---------------------------------------------------------------- Recast

struct Built {
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
};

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
    const int* tris = soup.mesh.indices.data();

    rcConfig cfg{};
    rcCalcBounds(v.data(), nv, cfg.bmin, cfg.bmax);
    const float side = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    cfg.cs = std::max(s.cellSize, side / kMaxGridSide);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // A border of cells round the geometry keeps every triangle clear of the grid's edge, and
    // room above the highest surface for the agents standing on it.
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= 2 * cfg.cs;
        cfg.bmax[axis] += 2 * cfg.cs;
    }
    cfg.bmin[1] -= 2 * cfg.ch;
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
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
        out.error = "the voxel grid could not be made";
        return out;
    }
    // Walkable sources are marked by slope; obstacles stay unwalkable but still block.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    for (int t = 0; t < nt; ++t) {
        if (!soup.walkable[t]) continue;
        unsigned char a = RC_NULL_AREA;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v.data(), nv, tris + t * 3, 1, &a);
        areas[t] = a;
    }
    if (!rcRasterizeTriangles(&ctx, v.data(), nv, tris, areas.data(), nt, *c.hf, cfg.walkableClimb)) {
        out.error = "rasterising failed";
        return out;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *c.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *c.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *c.hf);
    c.chf = rcAllocCompactHeightfield();
    if (!c.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *c.hf, *c.chf)) {
        out.error = "no walkable surface";
        return out;
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *c.chf) ||
        !rcBuildRegionsMonotone(&ctx, *c.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "regions could not be formed";
        return out;
    }
    c.cset = rcAllocContourSet();
    if (!c.cset || !rcBuildContours(&ctx, *c.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *c.cset)) {
        out.error = "contours could not be traced";
        return out;
    }
    c.pmesh = rcAllocPolyMesh();
    if (!c.pmesh || !rcBuildPolyMesh(&ctx, *c.cset, cfg.maxVertsPerPoly, *c.pmesh)) {
        out.error = "polygons could not be formed";
        return out;
    }
    if (c.pmesh->npolys == 0) {
        out.error = "no walkable polygon (is the ground facing up and wide enough for an agent?)";
        return out;
    }
    c.dmesh = rcAllocPolyMeshDetail();
    if (!c.dmesh || !rcBuildPolyMeshDetail(&ctx, *c.pmesh, *c.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *c.dmesh)) {
        out.error = "the detail mesh could not be made";
        return out;
    }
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
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, c.pmesh->bmin);
    rcVcopy(p.bmax, c.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        out.error = "the navmesh data could not be made";
        out.data = nullptr;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the service

Navigation::Navigation(EngineCore& engine) : m(std::make_unique<NavigationImpl>(engine)) {
    m->filter.setIncludeFlags(kWalkFlag);
    m->filter.setExcludeFlags(0);
}

Navigation::~Navigation() {
    for (NavMeshAgent* a : m->agents) {
        a->m_crowdIndex = -1;
        a->m_registered = false;
    }
}

bool Navigation::hasNavMesh() const { return m->mesh && m->polygons > 0; }
int Navigation::polygonCount() const { return m->polygons; }
bool Navigation::loadedFromCache() const { return m->fromCache; }

std::string Navigation::cacheDir() const {
    const std::filesystem::path data = m->engine.options().dataDir;
    if (data.empty()) return {};
    const std::filesystem::path parent = data.lexically_normal().parent_path();
    return (parent.empty() ? std::filesystem::path("hunt-navmesh-cache") : parent / "hunt-navmesh-cache").string();
}

void NavigationImpl::clear() {
    for (NavMeshAgent* a : agents) unplace(*a);
    crowd.reset();
    crowdCapacity = 0;
    failed = false;
    query.reset();
    mesh.reset();
    polygons = 0;
    fromCache = false;
}

bool Navigation::build() {
    m->clear();
    Soup soup;
    for (NavMeshStatic* s : m->engine.findAll<NavMeshStatic>()) {
        collect(soup, s->gameObject(), s->walkable, s->includeChildren);
        soup.sources.push_back(s->gameObject().path());
    }
    if (soup.sources.empty()) return false;  // a scene without navigation

    uint64_t h = 14695981039346656037ull;
    h = fnv(h, &kBuildVersion, sizeof kBuildVersion);
    h = fnv(h, &settings, sizeof settings);
    h = fnv(h, soup.mesh.vertices.data(), soup.mesh.vertices.size() * sizeof(Vec3));
    h = fnv(h, soup.mesh.indices.data(), soup.mesh.indices.size() * sizeof(int));
    h = fnv(h, soup.walkable.data(), soup.walkable.size());
    const std::string dir = cacheDir();
    const std::filesystem::path file = dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / fmt::format("navmesh-{:016x}.bin", h);

    unsigned char* data = nullptr;
    int size = 0;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string bytes = ss.str();
            if (!bytes.empty()) {
                data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
                std::memcpy(data, bytes.data(), bytes.size());
                size = static_cast<int>(bytes.size());
                m->fromCache = true;
            }
        }
    }
    if (!data) {
        Built built = buildNavData(soup, settings);
        if (!built.data) {
            m->engine.log().engineWarning("navmesh of {}: the walkable geometry ({}) yields no navmesh: {}; agents stay where they are",
                                          m->engine.activeScene().name, fmt::join(soup.sources, ", "), built.error);
            m->failed = true;
            for (NavMeshAgent* a : m->agents) m->reportOffMesh(*a);
            return false;
        }
        data = built.data;
        size = built.size;
        if (!file.empty()) {
            // Written beside its final name and renamed, so a parallel reader never sees half a file.
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            const std::filesystem::path tmp = file.string() + fmt::format(".{}.tmp", getpid());
            {
                std::ofstream out(tmp, std::ios::binary);
                out.write(reinterpret_cast<const char*>(data), size);
            }
            std::filesystem::rename(tmp, file, ec);
            if (ec) std::filesystem::remove(tmp, ec);
        }
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        if (m->fromCache) {
            // A damaged cache file: build afresh.
            std::error_code ec;
            std::filesystem::remove(file, ec);
            return build();
        }
        m->engine.log().engineWarning("navmesh of {}: the built data was refused", m->engine.activeScene().name);
        return false;
    }
    m->mesh.reset(mesh);
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
    m->polygons = tile && tile->header ? tile->header->polyCount : 0;
    m->query.reset(dtAllocNavMeshQuery());
    m->query->init(mesh, 4096);
    m->makeCrowd(std::max<int>(kInitialCrowd, static_cast<int>(m->agents.size())));
    for (NavMeshAgent* a : m->agents) m->place(*a, a->transform().position() - Vec3(0, a->baseOffset, 0));
    return true;
}

void NavigationImpl::makeCrowd(int capacity) {
    crowd.reset(dtAllocCrowd());
    crowdCapacity = capacity;
    crowd->init(capacity, kMaxAgentRadius, mesh.get());
    configureCrowd(*crowd);
}

void configureCrowd(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    crowd.setObstacleAvoidanceParams(0, &p);
    crowd.getEditableFilter(0)->setIncludeFlags(kWalkFlag);
}

dtPolyRef NavigationImpl::nearest(Vec3 p, Vec3 extents, Vec3& onMesh) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(query->findNearestPoly(&p.x, &extents.x, &filter, &ref, out)) || !ref) return 0;
    onMesh = fromDt(out);
    return ref;
}

bool Navigation::samplePosition(Vec3 position, Vec3& onMesh, float maxDistance) const {
    Vec3 p;
    if (!m->nearest(position, Vec3(maxDistance), p)) return false;
    if (distance(p, position) > maxDistance) return false;
    onMesh = p;
    return true;
}

bool Navigation::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    Vec3 a, b;
    const dtPolyRef ra = m->nearest(from, {2, 4, 2}, a);
    const dtPolyRef rb = m->nearest(to, {2, 4, 2}, b);
    if (!ra || !rb) return false;
    int n = 0;
    if (dtStatusFailed(m->query->findPath(ra, rb, &a.x, &b.x, &m->filter, m->path, &n, kMaxPathPolys)) || n == 0) return false;
    float pts[kMaxPathPolys * 3];
    int count = 0;
    m->query->findStraightPath(&a.x, &b.x, m->path, n, pts, nullptr, nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i) corners.push_back(fromDt(pts + i * 3));
    return count > 0;
}

// ---------------------------------------------------------------- the frame

void Navigation::sceneLoaded() { build(); }

void Navigation::lateFrame() { updateAgents(m->engine.time().deltaTime); }

void Navigation::add(NavMeshAgent& a) {
    if (a.m_registered) return;
    a.m_registered = true;
    a.m_triedPlacement = false;
    a.m_offMeshReported = false;
    m->agents.push_back(&a);
    if (m->crowd) m->place(a, a.transform().position() - Vec3(0, a.baseOffset, 0));
    else if (m->failed) m->reportOffMesh(a);
}

void Navigation::remove(NavMeshAgent& a) {
    if (!a.m_registered) return;
    m->unplace(a);
    a.m_registered = false;
    std::erase(m->agents, &a);
}

}  // namespace hunt
