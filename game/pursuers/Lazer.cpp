/*
 * Fits a beam's length to what lies ahead, using a ray cast on each physics step. Start makes sure
 * the line has a second point, which FixedUpdate writes without checking.
 */
#include "game/pursuers/Lazer.h"

#include "engine/core/engine.h"
#include "engine/render/render_components.h"

namespace hh {

void Lazer::describe(FieldList& f) {
    f("aim_ray_dist_factor", aim_ray_dist_factor);
    f("lazer_dist", lazer_dist);
}

void Lazer::Start() {
    if (!lazer) lazer = object().get_in_children<LineRenderer>(true);
    if (!lazer) return;
    lazer->use_world_space = false;
    if (lazer->points.size() < 2) lazer->points.resize(2, Vec3{0, 0, 0});
}

void Lazer::FixedUpdate() {
    if (!lazer) return;
    hit = physics().raycast(object().position(), object().forward(), static_cast<float>(lazer_dist),
                            layer_mask, QueryTriggers::Ignore);
    if (!hit) return;
    // With a factor of 4, a hit 2.5 away puts the end at z 10.
    lazer->points[1] = {0, 0, hit->distance * static_cast<float>(aim_ray_dist_factor)};
}

}  // namespace hh
