#include "app/world_renderer.h"

#include "engine/core/engine.h"

namespace hh {

void WorldRenderer::render(Scene& scene, Vec2 size, double seconds) {
    const DrawList& list = front_.build(scene, size, seconds, scene.engine().time().time);
    backend_.draw(list, size);
    front_.drawn();
    stats_ = list.stats;
}

}  // namespace hh
