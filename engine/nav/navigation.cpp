#include "engine/nav/navigation.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/nav/nav_geometry.h"

namespace hh {

namespace {

// The query filter demands this flag, so a polygon whose flags are 0 is skipped by path searches
// and nearest-point lookups alike.
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned char kFirstDoorwayArea = 1;  // doorway i has area 1 + i
// Area 0 means unwalkable in Recast and RC_WALKABLE_AREA (63) marks ordinary floor, which leaves 1
// to 62 for doorways.
constexpr int kMaxDoorways = RC_WALKABLE_AREA - 1;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

int add_vertex(NavGeometry& g, const Vec3& v) {
    g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(g.verts.size() / 3 - 1);
}
Vec3 vertex(const NavGeometry& g, int i) {
    const auto k = static_cast<size_t>(i) * 3;
    return {g.verts[k], g.verts[k + 1], g.verts[k + 2]};
}
// Adds triangle a b c facing OUTWARD.
void add_triangle(NavGeometry& g, int a, int b, int c, const Vec3& outward) {
    const Vec3 n = glm::cross(vertex(g, b) - vertex(g, a), vertex(g, c) - vertex(g, a));
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    g.tris.insert(g.tris.end(), {a, b, c});
}

void add_box(NavGeometry& g, const GameObject& o) {
    const Mat4 m = o.local_to_world();
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        corner[i] = add_vertex(g, Vec3(m * Vec4(local, 1)));
    }
    const Vec3 centre = Vec3(m * Vec4(0, 0, 0, 1));
    // Faces as corner index quads: -x, +x, -y, +y, -z, +z.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        const Vec3 mid = (vertex(g, corner[f[0]]) + vertex(g, corner[f[2]])) * 0.5f;
        const Vec3 out = mid - centre;
        add_triangle(g, corner[f[0]], corner[f[1]], corner[f[2]], out);
        add_triangle(g, corner[f[0]], corner[f[2]], corner[f[3]], out);
    }
}

void add_mesh(NavGeometry& g, const GameObject& o, const NavMeshSource& s) {
    const Mat4 m = o.local_to_world();
    const int base = static_cast<int>(g.verts.size() / 3);
    for (const auto& p : s.mesh_positions) add_vertex(g, Vec3(m * Vec4(p, 1)));
    for (size_t i = 0; i + 2 < s.mesh_indices.size(); i += 3) {
        const int a = base + static_cast<int>(s.mesh_indices[i]);
        const int b = base + static_cast<int>(s.mesh_indices[i + 1]);
        const int c = base + static_cast<int>(s.mesh_indices[i + 2]);
        g.tris.insert(g.tris.end(), {a, b, c});  // as authored
    }
}

// The doorway's box, as a world-space axis-aligned box (doorways stand upright).
void doorway_bounds(const GameObject& o, float bmin[3], float bmax[3]) {
    const Mat4 m = o.local_to_world();
    for (int k = 0; k < 3; ++k) {
        // The limits start inverted so that the first corner replaces them both.
        bmin[k] = 1e30f;
        bmax[k] = -1e30f;
    }
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        const Vec3 w = Vec3(m * Vec4(local, 1));
        for (int k = 0; k < 3; ++k) {
            // Only the extremes on each axis survive, so a turned doorway covers more than its own
            // box: a 1 by 1 base turned 45 degrees covers about 1.41 by 1.41.
            bmin[k] = std::min(bmin[k], w[k]);
            bmax[k] = std::max(bmax[k], w[k]);
        }
    }
}

}  // namespace

struct Navigation::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<NavDoorway*> doorways;  // index i has area 1 + i
    std::vector<std::vector<dtPolyRef>> doorway_polys;

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { release(); }
    void release() {
        if (query) dtFreeNavMeshQuery(query);
        if (mesh) dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        doorways.clear();
        doorway_polys.clear();
    }
    // The last step of a build: which polygons belong to which doorway, each then closed or
    // open as its door is, so one shut before the build is shut from the first path on.
    void link_doors(const std::vector<NavDoorway*>& linked) {
        doorways = linked;
        doorway_polys.assign(linked.size(), {});
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
        const dtPolyRef base = mesh->getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const int area = tile->polys[i].getArea();
            if (area >= kFirstDoorwayArea &&
                area < kFirstDoorwayArea + static_cast<int>(linked.size()))
                doorway_polys[static_cast<size_t>(area - kFirstDoorwayArea)].push_back(
                    base | static_cast<dtPolyRef>(i));
        }
        for (size_t i = 0; i < doorways.size(); ++i) apply_doorway(i);
    }
    void apply_doorway(size_t i) {
        for (dtPolyRef ref : doorway_polys[i])
            mesh->setPolyFlags(ref, doorways[i]->passable() ? kWalkFlag : 0);
    }
    dtPolyRef nearest(const Vec3& p, const Vec3& extent, float out[3]) const {
        dtPolyRef ref = 0;
        const float pos[3] = {p.x, p.y, p.z};
        const float ext[3] = {extent.x, extent.y, extent.z};
        if (!query || dtStatusFailed(query->findNearestPoly(pos, ext, &filter, &ref, out)))
            return 0;
        return ref;
    }
};

void NavDoorway::set_passable(bool passable) {
    // Setting the same state again must not raise the version, or agents would re-plan for
    // nothing.
    if (passable_ == passable) return;
    passable_ = passable;
    engine().navigation().doorway_changed(*this);
}

Navigation::Navigation(Log& log) : impl_(std::make_unique<Impl>()), log_(log) {}
Navigation::~Navigation() = default;

void Navigation::clear() {
    impl_->release();
    // Corners planned on the old mesh are now stale; the new number makes agents re-plan once a
    // mesh exists again.
    ++version_;
}

bool Navigation::has_mesh() const {
    return impl_->mesh != nullptr;
}

int Navigation::polygon_count() const {
    if (!impl_->mesh) return 0;
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* m = impl_->mesh;
    const dtMeshTile* tile = m->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

namespace {

// Owns the intermediate Recast results, so the early returns in build free whatever was allocated
// so far. The context is created with logging and timers off.
struct RecastBuild {
    rcContext ctx{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

rcConfig make_config(const NavBuildSettings& s, const NavGeometry& g) {
    rcConfig c;
    std::memset(&c, 0, sizeof(c));
    c.cs = s.cell_size;
    c.ch = s.cell_height;
    c.walkableSlopeAngle = s.agent_max_slope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), c.bmin, c.bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Solid spans from the triangles, filtered to where an agent stands, eroded by its radius,
// with each doorway's box marked as that doorway's area.
bool rasterise(RecastBuild& b, const rcConfig& cfg, const NavGeometry& g) {
    const int nverts = static_cast<int>(g.verts.size() / 3);
    const int ntris = static_cast<int>(g.tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    b.solid = rcAllocHeightfield();
    b.chf = rcAllocCompactHeightfield();
    if (!b.solid || !b.chf ||
        !rcCreateHeightfield(&b.ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return false;
    rcMarkWalkableTriangles(&b.ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&b.ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris,
                              *b.solid, cfg.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&b.ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&b.ctx, cfg.walkableHeight, *b.solid);
    if (!rcBuildCompactHeightfield(&b.ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid,
                                   *b.chf) ||
        !rcErodeWalkableArea(&b.ctx, cfg.walkableRadius, *b.chf))
        return false;
    for (size_t i = 0; i < g.doorways.size(); ++i) {
        float bmin[3], bmax[3];
        doorway_bounds(g.doorways[i]->object(), bmin, bmax);
        rcMarkBoxArea(&b.ctx, bmin, bmax, static_cast<unsigned char>(kFirstDoorwayArea + i),
                      *b.chf);
    }
    return true;
}

// Regions, their outlines and the walkable polygons with their detail, all walkable.
bool build_polygons(RecastBuild& b, const rcConfig& cfg) {
    b.contours = rcAllocContourSet();
    b.pmesh = rcAllocPolyMesh();
    b.dmesh = rcAllocPolyMeshDetail();
    const bool ok =
        b.contours && b.pmesh && b.dmesh && rcBuildDistanceField(&b.ctx, *b.chf) &&
        rcBuildRegions(&b.ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&b.ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours) &&
        rcBuildPolyMesh(&b.ctx, *b.contours, cfg.maxVertsPerPoly, *b.pmesh) &&
        rcBuildPolyMeshDetail(&b.ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                              cfg.detailSampleMaxError, *b.dmesh);
    if (!ok || b.pmesh->npolys == 0) return false;
    for (int i = 0; i < b.pmesh->npolys; ++i) b.pmesh->flags[i] = kWalkFlag;
    return true;
}

// The one tile's data for the runtime mesh; null when it could not be made.
unsigned char* tile_data(const RecastBuild& b, const rcConfig& cfg, const NavBuildSettings& s,
                         int& size) {
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = b.pmesh->verts;
    p.vertCount = b.pmesh->nverts;
    p.polys = b.pmesh->polys;
    p.polyAreas = b.pmesh->areas;
    p.polyFlags = b.pmesh->flags;
    p.polyCount = b.pmesh->npolys;
    p.nvp = b.pmesh->nvp;
    p.detailMeshes = b.dmesh->meshes;
    p.detailVerts = b.dmesh->verts;
    p.detailVertsCount = b.dmesh->nverts;
    p.detailTris = b.dmesh->tris;
    p.detailTriCount = b.dmesh->ntris;
    p.walkableHeight = s.agent_height;
    p.walkableRadius = s.agent_radius;
    p.walkableClimb = s.agent_max_climb;
    rcVcopy(p.bmin, b.pmesh->bmin);
    rcVcopy(p.bmax, b.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    size = 0;
    return dtCreateNavMeshData(&p, &data, &size) ? data : nullptr;
}

// The runtime mesh and its query over the one tile.
bool make_runtime_mesh(const RecastBuild& b, const rcConfig& cfg, const NavBuildSettings& settings,
                       dtNavMesh*& mesh, dtNavMeshQuery*& query, Log& log) {
    int data_size = 0;
    unsigned char* data = tile_data(b, cfg, settings, data_size);
    if (!data) {
        log.error("Navigation mesh not built: its data could not be made");
        return false;
    }
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    const bool mesh_took_data =
        mesh && dtStatusSucceed(mesh->init(data, data_size, DT_TILE_FREE_DATA));
    if (!mesh_took_data) dtFree(data);
    if (!mesh_took_data || !query || dtStatusFailed(query->init(mesh, 2048))) {
        log.error("Navigation mesh not built: it could not be initialised");
        return false;
    }
    return true;
}

}  // namespace

NavGeometry collect_nav_geometry(const Scene& scene) {
    NavGeometry g;
    for (const auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        if (auto* s = o->get<NavMeshSource>(); s && s->enabled) {
            if (s->shape == NavMeshSource::Shape::Box)
                add_box(g, *o);
            else
                add_mesh(g, *o, *s);
        }
        if (auto* d = o->get<NavDoorway>()) g.doorways.push_back(d);
    }
    return g;
}

bool Navigation::build(Scene& scene, const NavBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    impl_->release();
    ++version_;
    NavGeometry g = collect_nav_geometry(scene);
    if (g.tris.empty()) return false;
    if (static_cast<int>(g.doorways.size()) > kMaxDoorways) {
        log_.error("Too many doorways for navigation: " + std::to_string(g.doorways.size()));
        g.doorways.resize(kMaxDoorways);
    }
    RecastBuild b;
    const rcConfig cfg = make_config(settings, g);
    if (!rasterise(b, cfg, g) || !build_polygons(b, cfg)) {
        log_.error("Navigation mesh not built: no walkable surfaces");
        return false;
    }
    if (!make_runtime_mesh(b, cfg, settings, impl_->mesh, impl_->query, log_)) {
        impl_->release();
        return false;
    }
    impl_->link_doors(g.doorways);
    last_build_ms_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return true;
}

void Navigation::doorway_changed(NavDoorway& doorway) {
    ++version_;
    for (size_t i = 0; i < impl_->doorways.size(); ++i)
        if (impl_->doorways[i] == &doorway) impl_->apply_doorway(i);
}

bool Navigation::nearest_point(const Vec3& p, Vec3& out, const Vec3& extent) const {
    float pt[3];
    if (!impl_->nearest(p, extent, pt)) return false;
    out = {pt[0], pt[1], pt[2]};
    return true;
}

std::vector<Vec3> Navigation::find_path(const Vec3& a, const Vec3& b, bool* partial) const {
    std::vector<Vec3> out;
    if (partial) *partial = false;
    float start[3], end[3];
    // Both ends snap to open polygons within 2 units sideways and 4 up or down, so the path may
    // start and end slightly off the points given.
    const dtPolyRef from = impl_->nearest(a, {2, 4, 2}, start);
    const dtPolyRef to = impl_->nearest(b, {2, 4, 2}, end);
    if (!from || !to) return out;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        impl_->query->findPath(from, to, start, end, &impl_->filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return out;
    float goal[3] = {end[0], end[1], end[2]};
    // The search ends elsewhere when the goal is cut off, the node limit is hit, or the route
    // needs more than 512 polygons.
    if (polys[npolys - 1] != to) {
        if (partial) *partial = true;
        // Stop at the point of the last reachable polygon closest to the goal.
        impl_->query->closestPointOnPoly(polys[npolys - 1], end, goal, nullptr);
    }
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    // Pulls the polygon corridor taut into corner points, beginning with the start itself. A route
    // with more than 256 corners is cut off there.
    impl_->query->findStraightPath(start, goal, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                   kMaxCorners);
    for (int i = 0; i < ncorners; ++i)
        out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    return out;
}

Vec3 Navigation::move_along_surface(const Vec3& a, const Vec3& b) const {
    float start[3];
    const dtPolyRef from = impl_->nearest(a, {1, 2, 1}, start);
    // Away from the mesh, or without one, there is nothing to keep to, so the move goes through
    // unhindered.
    if (!from) return b;
    const float target[3] = {b.x, b.y, b.z};
    float result[3];
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(impl_->query->moveAlongSurface(from, start, target, &impl_->filter, result,
                                                      visited, &nvisited, 16)) ||
        nvisited == 0)
        return a;
    // moveAlongSurface slides across polygons without following their height, so the height is
    // looked up on the last polygon visited. If that lookup fails, the slide's own height is kept.
    float h = result[1];
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[nvisited - 1], result, &h)))
        result[1] = h;
    return {result[0], result[1], result[2]};
}

// ---- agent ----

void NavMeshAgent::describe(FieldList& f) {
    f("speed", speed);
    f("angularSpeed", angularSpeed);
    f("acceleration", acceleration);
    f("stoppingDistance", stoppingDistance);
    f("isStopped", isStopped);
}

void NavMeshAgent::OnEnable() {
    // An agent that comes back re-plans, the mesh may have changed while it was away.
    if (has_destination_) plan();
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    Navigation& nav = engine().navigation();
    Vec3 snapped;
    if (!nav.has_mesh() || !nav.nearest_point(target, snapped)) return false;
    // A rejected target returns above and leaves the earlier destination and path in force. Once
    // stored, the destination stays even if planning fails, so a later mesh change, such as a door
    // opening, tries it again.
    destination_ = snapped;
    has_destination_ = true;
    return plan();
}

void NavMeshAgent::ResetPath() {
    has_destination_ = false;
    // Velocity is left alone here; the next advance clears it because no destination remains.
    corners_.clear();
    partial_ = false;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    Vec3 snapped;
    if (!engine().navigation().nearest_point(position, snapped)) return false;
    object().set_position(snapped);
    velocity_ = {0, 0, 0};
    // The old corners led from the place the agent has just left.
    if (has_destination_) plan();
    return true;
}

bool NavMeshAgent::plan() {
    Navigation& nav = engine().navigation();
    // Recorded even when no path is found, so a failed plan is not repeated each step but waits
    // for the next version.
    planned_version_ = nav.version();
    corners_ = nav.find_path(object().position(), destination_, &partial_);
    // The first corner is where the agent stands.
    if (!corners_.empty()) corners_.erase(corners_.begin());
    // No corners counts as success only when the agent already stands at the destination. A
    // partial path counts as success too; partial_ tells the difference.
    return !corners_.empty() || glm::length(destination_ - object().position()) < 0.05f;
}

float NavMeshAgent::remainingDistance() const {
    if (!has_destination_) return 0;
    float d = 0;
    Vec3 at = object().position();
    // Measured along the path, not straight to the goal: from the origin through (3, 0, 0) to (3,
    // 0, 4) gives 3 + 4 = 7.
    for (const auto& c : corners_) {
        d += glm::length(c - at);
        at = c;
    }
    return d;
}

void NavMeshAgent::advance(float seconds) {
    if (!has_destination_ || !engine().navigation().has_mesh()) {
        velocity_ = {0, 0, 0};
        return;
    }
    if (planned_version_ != engine().navigation().version()) plan();
    steer(seconds);
}

void NavMeshAgent::steer(float dt) {
    if (dt <= 0) return;
    const bool arrived =
        corners_.empty() || remainingDistance() <= std::max(stoppingDistance, 0.01f);
    if (isStopped || arrived) {
        // The object itself stays put from here on; only the reported velocity fades, at four
        // times the acceleration. At 8 and a step of 0.02 it loses 0.64 a call, so 3.5 takes six
        // calls.
        velocity_ = math::move_towards(velocity_, Vec3{0, 0, 0}, acceleration * dt * 4);
        if (arrived) velocity_ = {0, 0, 0};
        return;
    }
    const Vec3 pos = object().position();
    Vec3 to_corner = corners_.front() - pos;
    // Steering works on the ground plane; height comes from the mesh or from the corner itself.
    // Otherwise slopes would change the walking speed.
    to_corner.y = 0;
    const float dist = glm::length(to_corner);
    const Vec3 dir = dist > 1e-5f ? to_corner / dist : Vec3{0, 0, 0};
    velocity_ = math::move_towards(velocity_, dir * speed, acceleration * dt);
    Vec3 step = velocity_ * dt;
    step.y = 0;
    // Reaching a corner: take it and go on toward the next one.
    if (glm::length(step) >= dist) {
        object().set_position(corners_.front());
        corners_.erase(corners_.begin());
        if (corners_.empty()) velocity_ = {0, 0, 0};
    } else {
        object().set_position(engine().navigation().move_along_surface(pos, pos + step));
    }
    // An agent held at speed 0 (a pause, looking around) keeps facing where it faces.
    if (updateRotation && speed > 0) turn_toward(dir, dt);
}

void NavMeshAgent::turn_toward(const Vec3& direction, float dt) {
    if (glm::length(direction) < 1e-5f) return;
    const float current = object().euler_angles().y;
    // With x first, yaw 0 faces +Z and 90 faces +X. The result can be negative, which
    // move_towards_angle handles by turning the short way.
    const float target = std::atan2(direction.x, direction.z) * math::kRad2Deg;
    const float yaw = math::move_towards_angle(current, target, angularSpeed * dt);
    // Pitch and roll are reset, so the agent stays upright on slopes.
    object().set_euler_angles({0, yaw, 0});
}

}  // namespace hh
