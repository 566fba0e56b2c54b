#pragma once

// The still part of the scene (walls, floors, steps, the parts a scene says stand still), baked
// into world-space batches per material and floor cell, and the point lights' share at their
// vertices, summed again only when the lights reaching a batch change. Something baked that
// moves after all is drawn on its own from then on.

#include <set>
#include <vector>

#include "engine/render/baked_lighting.h"
#include "engine/render/render_components.h"
#include "engine/render/render_registry.h"
#include "engine/render/scene_lights.h"
#include "engine/render/static_batching.h"

namespace hh {

class StaticScenery {
  public:
    // A baked batch covers one cell of the floor plan (about a small room: finer cells are left
    // out behind walls more often).
    static constexpr float kBakeCellSize = 3;
    // Baked faces are lit at their vertices, so they are cut this fine for the light to follow;
    // faces far from every lamp as coarse as the second.
    static constexpr float kBakeGridSize = 1;
    static constexpr float kBakeCoarsestGridSize = 2;

    // A mesh renderer that may be baked, as it is this frame.
    struct Member {
        const MeshRenderer* renderer;
        SceneOrder order;
        Mat4 model;
        Material material;
    };
    struct Batch {
        int material = 0;
        int first_index = 0, index_count = 0;
        size_t first_vertex = 0, vertex_count = 0;
        Vec3 lo{0, 0, 0}, hi{0, 0, 0};
        // The point lights its vertices were last lit with; unlit until first seen.
        std::vector<PointLight> lit_with;
        bool lit = false;
    };

    // Flat-faced, opaque and held by the world without a body: a wall, a floor, a step; or a
    // part the scene says stands still, unless a body carries it.
    static bool may_bake(const MeshRenderer& r);
    // Left out of baking for good: it moved once.
    bool moved(SceneOrder order) const { return moved_.count(order) > 0; }

    // A new scene: nothing is baked and nothing has moved.
    void reset();
    // Compares this frame's CANDIDATES (in scene order) with what was baked: those that moved
    // are taken out of them, and for good, into MOVED. True when they must be baked again.
    bool take_changes(std::vector<Member>& candidates, std::vector<Member>& moved);
    // Bakes MEMBERS. LAMPS are every lamp, lit or not this frame: one that flickers may be dark
    // just now.
    void rebuild(const std::vector<Member>& members, const std::vector<Vec3>& lamps);

    std::vector<Batch>& batches() { return batches_; }
    const std::vector<Material>& materials() const { return materials_; }
    // The geometry made by the last refresh that baked, until it is let go.
    const std::vector<BakedVertex>* new_vertices() const;
    const std::vector<unsigned>* new_indices() const;
    void let_go_of_new_geometry();

    // Sums again the point lights at B's vertices when LIGHTS (the picked ones of ALL) differ
    // from those it was lit with, appending the result to OUT; true when it did.
    bool relight_if_changed(Batch& b, const std::vector<int>& lights,
                            const std::vector<SceneLight>& all,
                            std::vector<PackedVertexLight>& out);

  private:
    std::vector<Member> members_;  // what the batches were made from
    std::set<SceneOrder> moved_;
    std::vector<Material> materials_;
    std::vector<Batch> batches_;
    std::vector<LitVertex> lit_vertices_;  // kept to light them again
    std::vector<BakedVertex> new_vertices_;
    std::vector<unsigned> new_indices_;
    bool has_new_geometry_ = false;
    bool dirty_ = true;
    std::vector<PointLight> lights_now_;  // a batch's, this frame
    std::vector<VertexLight> relit_;
};

}  // namespace hh
