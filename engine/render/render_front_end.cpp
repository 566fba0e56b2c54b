#include "engine/render/render_front_end.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/effect_sprites.h"
#include "engine/render/primitives.h"
#include "engine/render/projection.h"

namespace hh {

namespace {

RenderFrontEnd::Shape shape_of_data(const MeshData& m) {
    RenderFrontEnd::Shape s;
    if (m.positions.empty()) return s;
    s.lo = s.hi = m.positions[0];
    for (const Vec3& p : m.positions) {
        s.lo = glm::min(s.lo, p);
        s.hi = glm::max(s.hi, p);
    }
    // Triangles with an index past the end are never drawn.
    const auto n = static_cast<unsigned>(m.positions.size());
    for (size_t i = 0; i + 2 < m.indices.size() && !s.drawable; i += 3)
        s.drawable = m.indices[i] < n && m.indices[i + 1] < n && m.indices[i + 2] < n;
    return s;
}

LightSpan append_lights(const std::vector<int>& picked, std::vector<int>& all) {
    LightSpan span{static_cast<int>(all.size()), static_cast<int>(picked.size())};
    all.insert(all.end(), picked.begin(), picked.end());
    return span;
}

}  // namespace

const RenderFrontEnd::Shape* RenderFrontEnd::shape_of(const MeshRenderer& r) {
    if (!primitive_shapes_made_) {
        for (int k = 0; k < 5; ++k)
            primitive_shapes_[k] = shape_of_data(primitive_mesh(static_cast<PrimitiveMesh>(k)));
        primitive_shapes_made_ = true;
    }
    if (r.mesh != PrimitiveMesh::Custom) return &primitive_shapes_[static_cast<int>(r.mesh)];
    if (!r.custom) return nullptr;
    auto it = custom_shapes_.find(r.custom.get());
    // A mesh at the address of one that is gone is a new one.
    if (it == custom_shapes_.end() || it->second.data.expired()) {
        it = custom_shapes_.insert_or_assign(r.custom.get(), CustomShape{r.custom, {}}).first;
        it->second.shape = shape_of_data(*r.custom);
    }
    return it->second.shape.drawable ? &it->second.shape : nullptr;
}

void RenderFrontEnd::forget_unused_shapes() {
    std::erase_if(custom_shapes_, [](const auto& entry) { return entry.second.data.expired(); });
}

// The camera of the object tagged "MainCamera" when it is shown, else the first shown camera.
const Camera* RenderFrontEnd::main_camera() {
    const Camera* first = nullptr;
    for (const auto& entry : registry_.cameras().entries()) {
        const Camera* c = entry.component;
        if (!c->enabled || !RenderRegistry::shown(c->object())) continue;
        if (c->object().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

const Environment* RenderFrontEnd::environment() {
    for (const auto& entry : registry_.environments().entries())
        if (RenderRegistry::shown(entry.component->object())) return entry.component;
    return nullptr;
}

void RenderFrontEnd::gather_lights() {
    SceneLight light;
    for (const auto& entry : registry_.lights().entries())
        if (RenderRegistry::shown(entry.component->object()) &&
            scene_light_of(*entry.component, light))
            list_.lights.push_back(light);
    list_.stats.lights = static_cast<int>(list_.lights.size());
}

void RenderFrontEnd::gather_meshes(const Frustum& view, const Vec3& eye) {
    for (const auto& entry : registry_.meshes().entries()) {
        const MeshRenderer& r = *entry.component;
        if (!r.enabled || !RenderRegistry::shown(r.object())) continue;
        const Shape* shape = shape_of(r);
        if (!shape) continue;
        if (r.material.texture != Texture::None) list_.uses_patterns = true;
        const Mat4 model = r.object().local_to_world();
        const Vec3 scale = r.object().lossy_scale();
        // Only an occluder in the view can hide anything.
        if (hides_what_is_behind(r.mesh, r.material, shape->hi - shape->lo, scale) &&
            occluder_in_view(view, model, scale, shape->lo, shape->hi))
            occlusion_.add_box(model, shape->lo, shape->hi);
        if (StaticScenery::may_bake(r) && !scenery_.moved(entry.order)) {
            still_.push_back({&r, entry.order, model, r.material});
            continue;
        }
        see_alone(r, model, scale, *shape, view, eye);
    }
}

void RenderFrontEnd::see_alone(const MeshRenderer& r, const Mat4& model, const Vec3& scale,
                               const Shape& shape, const Frustum& view, const Vec3& eye) {
    Seen seen;
    seen.draw.renderer = &r;
    seen.draw.model = model;
    seen.draw.scale = scale;
    seen.draw.transparent = r.material.color.a < 0.99f;
    seen.box = world_box(model, shape.lo, shape.hi);
    if (!view.box_visible(seen.box.lo, seen.box.hi)) {
        ++list_.stats.objects_culled;
        return;
    }
    seen.distance = glm::length(seen.box.centre() - eye);
    seen_.push_back(seen);
}

void RenderFrontEnd::refresh_scenery(const Frustum& view, const Vec3& eye) {
    moved_.clear();
    if (!scenery_.take_changes(still_, moved_)) return;
    // What moved this frame is drawn on its own already, where it now is.
    for (const StaticScenery::Member& m : moved_)
        see_alone(*m.renderer, m.model, m.renderer->object().lossy_scale(), *shape_of(*m.renderer),
                  view, eye);
    std::vector<Vec3> lamps;
    for (const auto& entry : registry_.lights().entries())
        if (RenderRegistry::shown(entry.component->object()) && entry.component->range > 0)
            lamps.push_back(entry.component->object().position());
    scenery_.rebuild(still_, lamps);
}

void RenderFrontEnd::keep_unoccluded_meshes() {
    std::erase_if(seen_, [&](const Seen& s) {
        const bool hidden = !occlusion_.visible(s.box.lo, s.box.hi);
        list_.stats.objects_occluded += hidden ? 1 : 0;
        return hidden;
    });
    // Near to far, so hidden pixels fail the depth test before they are shaded; see-through
    // surfaces come after, far to near, over what is behind them.
    std::sort(seen_.begin(), seen_.end(),
              [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    auto add = [&](Seen& s) {
        pick_lights(s.box.lo, s.box.hi, list_.lights, kMaxLightsPerObject, ranked_, picked_);
        s.draw.lights = append_lights(picked_, list_.picked);
        list_.meshes.push_back(s.draw);
    };
    for (Seen& s : seen_)
        if (!s.draw.transparent) add(s);
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (it->draw.transparent) add(*it);
    list_.stats.objects_drawn = static_cast<int>(list_.meshes.size());
}

void RenderFrontEnd::gather_batches(const Frustum& view, const Vec3& eye) {
    std::vector<std::pair<float, BatchDraw>> near_first;
    for (StaticScenery::Batch& b : scenery_.batches()) {
        if (!view.box_visible(b.lo, b.hi)) continue;
        if (!occlusion_.visible(b.lo, b.hi)) {
            ++list_.stats.batches_occluded;
            continue;
        }
        pick_lights(b.lo, b.hi, list_.lights, kMaxLightsPerBatch, ranked_, picked_);
        const size_t from = list_.relit_light.size();
        if (scenery_.relight_if_changed(b, picked_, list_.lights, list_.relit_light)) {
            list_.relit.push_back({b.first_vertex, from, b.vertex_count});
            ++list_.stats.batches_relit;
        }
        list_.stats.batch_lights += static_cast<int>(picked_.size());
        BatchDraw d{b.material, b.first_index, b.index_count, append_lights(picked_, list_.picked)};
        near_first.push_back({glm::length((b.lo + b.hi) * 0.5f - eye), d});
    }
    std::sort(near_first.begin(), near_first.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, d] : near_first) list_.batches.push_back(d);
    list_.stats.batches_drawn = static_cast<int>(list_.batches.size());
}

const DrawList& RenderFrontEnd::build(Scene& scene, Vec2 size, double seconds, double game_time) {
    ++frame_;
    if (registry_.scene() != &scene) {
        registry_.watch(scene);
        scenery_.reset();
    }
    DrawList& l = list_;
    l.has_view = l.uses_patterns = false;
    l.lights.clear();
    l.picked.clear();
    l.meshes.clear();
    l.batches.clear();
    l.relit.clear();
    l.relit_light.clear();
    l.soft.clear();
    l.lines_core.clear();
    l.lines_glow.clear();
    l.glow.clear();
    l.stats = {};
    l.baked_vertices = nullptr;
    l.baked_indices = nullptr;
    l.batch_materials = &scenery_.materials();

    const Environment* found_env = environment();
    const Environment defaults;
    const Environment& env = found_env ? *found_env : defaults;
    l.clear_color = env.clear_color;
    const Camera* camera = main_camera();
    if (!camera || size.x <= 0 || size.y <= 0) return l;
    l.has_view = true;
    const CameraView view = CameraView::of(*camera, size);
    const Mat4 view_proj = view.view_projection();
    const Frustum frustum(view_proj);

    gather_lights();
    seen_.clear();
    still_.clear();
    occlusion_.begin(view_proj, view.position, view.near_clip, view.aspect());
    gather_meshes(frustum, view.position);
    refresh_scenery(frustum, view.position);
    l.baked_vertices = scenery_.new_vertices();
    l.baked_indices = scenery_.new_indices();
    occlusion_.finish();
    keep_unoccluded_meshes();
    gather_batches(frustum, view.position);

    l.look.view_proj = view_proj;
    l.look.camera = view.position;
    l.look.ambient = to_linear(env.ambient);
    l.look.fog_color = to_linear(env.fog_color);
    l.look.fog = {env.fog_start, env.fog_end};
    l.look.screen = size;
    l.look.time = static_cast<float>(std::fmod(seconds, 1000.0));
    l.effects_fog_color = env.fog_color;
    add_effect_sprites(registry_, view, game_time, l);
    if (frame_ % 300 == 0) forget_unused_shapes();
    return l;
}

}  // namespace hh
