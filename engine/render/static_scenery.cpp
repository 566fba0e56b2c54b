#include "engine/render/static_scenery.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitives.h"

namespace hh {

namespace {

bool same_material(const Material& a, const Material& b) {
    auto same_color = [](const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    return same_color(a.color, b.color) && a.texture == b.texture &&
           a.texture_scale == b.texture_scale && same_color(a.emission, b.emission) &&
           a.emission_strength == b.emission_strength && a.shininess == b.shininess;
}

// Light changes across a face about as fast as the nearest lamp in front of it is near: a face
// far from every lamp (a floor under a high ceiling) is lit smoothly enough on a coarser grid.
float grid_near_lamps(const std::vector<Vec3>& lamps, const Vec3& lo, const Vec3& hi,
                      const Vec3& normal) {
    float nearest = 1e30f;
    for (const Vec3& lamp : lamps) {
        const Vec3 closest = glm::clamp(lamp, lo, hi);
        if (glm::dot(lamp - closest, normal) > 0)
            nearest = std::min(nearest, glm::length(closest - lamp));
    }
    return math::clamp(0.6f * nearest, StaticScenery::kBakeGridSize,
                       StaticScenery::kBakeCoarsestGridSize);
}

}  // namespace

bool StaticScenery::may_bake(const MeshRenderer& r) {
    if (r.mesh != PrimitiveMesh::Box && r.mesh != PrimitiveMesh::Plane) return false;
    if (r.material.color.a < 0.99f) return false;
    if (r.stands_still && !r.object().get_in_parent<Rigidbody>()) return true;
    for (const Collider* c : r.object().get_all<Collider>())
        if (c->enabled() && !c->is_trigger && !c->attached_rigidbody()) return true;
    return false;
}

void StaticScenery::reset() {
    moved_.clear();
    members_.clear();
    dirty_ = true;
}

bool StaticScenery::take_changes(std::vector<Member>& candidates, std::vector<Member>& moved_now) {
    // Something that was baked and has moved (or changed its look) is drawn on its own from now
    // on: it is not the kind of thing that stands still.
    bool same = candidates.size() == members_.size();
    for (size_t i = 0; same && i < candidates.size(); ++i) {
        const Member& now = candidates[i];
        const Member& was = members_[i];
        if (now.order != was.order) {
            same = false;
        } else if (now.model != was.model || !same_material(now.material, was.material)) {
            moved_.insert(now.order);
            same = false;
        }
    }
    if (same && !dirty_) return false;
    std::erase_if(candidates, [&](const Member& m) {
        if (!moved(m.order)) return false;
        moved_now.push_back(m);
        return true;
    });
    return true;
}

void StaticScenery::rebuild(const std::vector<Member>& members, const std::vector<Vec3>& lamps) {
    members_ = members;
    dirty_ = false;
    materials_.clear();
    std::vector<StaticPiece> pieces;
    for (const Member& m : members) {
        auto found = std::find_if(materials_.begin(), materials_.end(),
                                  [&](const Material& x) { return same_material(x, m.material); });
        if (found == materials_.end()) found = materials_.insert(materials_.end(), m.material);
        StaticPiece p;
        p.mesh = &primitive_mesh(m.renderer->mesh);
        p.model = m.model;
        p.scale = m.renderer->object().lossy_scale();
        p.material = static_cast<int>(found - materials_.begin());
        pieces.push_back(p);
    }
    std::vector<StaticBatch> baked = bake_static_batches(
        pieces, kBakeCellSize, [&](const Vec3& lo, const Vec3& hi, const Vec3& normal) {
            return grid_near_lamps(lamps, lo, hi, normal);
        });

    // Into one buffer, each batch let go once copied so the copies do not pile up.
    size_t vertex_total = 0, index_total = 0;
    for (const StaticBatch& b : baked) {
        vertex_total += b.vertices.size();
        index_total += b.indices.size();
    }
    new_vertices_.clear();
    new_indices_.clear();
    new_vertices_.reserve(vertex_total);
    new_indices_.reserve(index_total);
    batches_.clear();
    for (StaticBatch& b : baked) {
        const auto base = static_cast<unsigned>(new_vertices_.size());
        Batch batch;
        batch.material = b.material;
        batch.first_index = static_cast<int>(new_indices_.size());
        batch.index_count = static_cast<int>(b.indices.size());
        batch.first_vertex = new_vertices_.size();
        batch.vertex_count = b.vertices.size();
        batch.lo = b.lo;
        batch.hi = b.hi;
        batches_.push_back(std::move(batch));
        new_vertices_.insert(new_vertices_.end(), b.vertices.begin(), b.vertices.end());
        for (unsigned i : b.indices) new_indices_.push_back(base + i);
        b = StaticBatch{};
    }
    has_new_geometry_ = true;
    lit_vertices_.clear();
    lit_vertices_.shrink_to_fit();
    lit_vertices_.reserve(new_vertices_.size());
    for (const BakedVertex& v : new_vertices_) lit_vertices_.push_back(LitVertex::of(v));
}

const std::vector<BakedVertex>* StaticScenery::new_vertices() const {
    return has_new_geometry_ ? &new_vertices_ : nullptr;
}

const std::vector<unsigned>* StaticScenery::new_indices() const {
    return has_new_geometry_ ? &new_indices_ : nullptr;
}

void StaticScenery::let_go_of_new_geometry() {
    if (!has_new_geometry_) return;
    has_new_geometry_ = false;
    new_vertices_ = {};
    new_indices_ = {};
}

bool StaticScenery::relight_if_changed(Batch& b, const std::vector<int>& lights,
                                       const std::vector<SceneLight>& all,
                                       std::vector<PackedVertexLight>& out) {
    std::vector<PointLight>& now = lights_now_;
    now.clear();
    for (int i : lights) {
        const SceneLight& l = all[static_cast<size_t>(i)];
        if (!l.spot) now.push_back({l.position, 1 / l.range, l.color});
    }
    if (b.lit && now == b.lit_with) return false;
    light_vertices(lit_vertices_, b.first_vertex, b.vertex_count, now, relit_);
    const size_t from = out.size();
    out.resize(from + relit_.size());
    std::transform(relit_.begin(), relit_.end(), out.begin() + static_cast<long>(from),
                   PackedVertexLight::of);
    b.lit_with = now;
    b.lit = true;
    return true;
}

}  // namespace hh
