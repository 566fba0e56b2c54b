#pragma once

// The renderer's half that knows no graphics interface: it keeps what the scene holds to be drawn
// (told by the scene as things come and go), and each frame decides what is seen, in which order
// and by which lights, into a list a back end draws.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/render_registry.h"
#include "engine/render/static_scenery.h"
#include "engine/render/visibility.h"

namespace hh {

class Scene;

class RenderFrontEnd {
  public:
    // The nearest few lights shade each object; a baked batch covers about a small room, so it
    // may take as many as the shaders hold.
    static constexpr int kMaxLightsPerObject = 6;
    static constexpr int kMaxLightsPerBatch = 8;

    // This frame's list for SCENE through its main camera on a framebuffer of SIZE pixels.
    // SECONDS move the film grain; particles are where they are at GAME_TIME.
    const DrawList& build(Scene& scene, Vec2 size, double seconds, double game_time);
    // The back end has what the last list held: new baked geometry is let go.
    void drawn() { scenery_.let_go_of_new_geometry(); }

    RenderRegistry& registry() { return registry_; }
    const StaticScenery& scenery() const { return scenery_; }
    const OcclusionBuffer& occlusion() const { return occlusion_; }

    // A mesh's local box, and whether it has a triangle to draw.
    struct Shape {
        Vec3 lo{0, 0, 0}, hi{0, 0, 0};
        bool drawable = false;
    };

  private:
    struct CustomShape {
        std::weak_ptr<const MeshData> data;
        Shape shape;
    };
    struct Seen {
        MeshDraw draw;
        WorldBox box;
        float distance = 0;
    };

    const Shape* shape_of(const MeshRenderer& r);
    void forget_unused_shapes();
    const Camera* main_camera();
    const Environment* environment();
    void gather_lights();
    void gather_meshes(const Frustum& view, const Vec3& eye);
    // R to be drawn on its own, unless it is out of the view.
    void see_alone(const MeshRenderer& r, const Mat4& model, const Vec3& scale, const Shape& shape,
                   const Frustum& view, const Vec3& eye);
    void refresh_scenery(const Frustum& view, const Vec3& eye);
    void keep_unoccluded_meshes();
    void gather_batches(const Frustum& view, const Vec3& eye);

    RenderRegistry registry_;
    StaticScenery scenery_;
    OcclusionBuffer occlusion_;
    DrawList list_;
    std::vector<Seen> seen_;
    std::vector<StaticScenery::Member> still_, moved_;
    std::vector<std::pair<float, int>> ranked_;
    std::vector<int> picked_;
    Shape primitive_shapes_[5];
    bool primitive_shapes_made_ = false;
    std::map<const MeshData*, CustomShape> custom_shapes_;
    long long frame_ = 0;
};

}  // namespace hh
