#pragma once

// The forward renderer of the scene graph: mesh renderers lit by the few lights that reach them,
// the scene's ambient light and fog, procedural surfaces, line renderers, sprite particles and
// the glow of lamps in dusty air. Walls, floors and other solid boxes that never move are baked
// into batches per material and floor cell, drawn near to far. Its front end decides what is
// drawn, knowing no graphics interface; its back end draws that through OpenGL into whatever
// framebuffer is bound.

#include "app/gl_world_backend.h"
#include "engine/render/render_front_end.h"

namespace hh {

class Log;
class Scene;

class WorldRenderer {
  public:
    explicit WorldRenderer(Log& log) : backend_(log) {}

    bool init(GlFlavour flavour) { return backend_.init(flavour); }
    // The scene through its main camera, on a framebuffer of SIZE pixels; without a camera
    // only the clear colour. SECONDS move the film grain.
    void render(Scene& scene, Vec2 size, double seconds);

    using Stats = RenderStats;
    const Stats& stats() const { return stats_; }

  private:
    RenderFrontEnd front_;
    GlWorldBackend backend_;
    Stats stats_;
};

}  // namespace hh
