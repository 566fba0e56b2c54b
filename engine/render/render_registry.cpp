#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/particles.h"
#include "engine/render/render_components.h"

namespace hh {

namespace {

SceneOrder order_of(const Component& c) {
    const GameObject& o = c.object();
    const auto& all = o.components();
    const auto at =
        std::find_if(all.begin(), all.end(), [&](const auto& owned) { return owned.get() == &c; });
    return {o.id(), static_cast<std::uint32_t>(at - all.begin())};
}

template <class T>
bool before(const Registered<T>& e, const SceneOrder& order) {
    return e.order < order;
}

}  // namespace

template <class T>
void RegisteredList<T>::add(T& component, SceneOrder order) {
    close_gaps();
    // Nearly always at the end: new objects come last.
    auto at = entries_.end();
    if (!entries_.empty() && order < entries_.back().order)
        at = std::lower_bound(entries_.begin(), entries_.end(), order, before<T>);
    entries_.insert(at, {&component, order});
}

template <class T>
void RegisteredList<T>::remove(SceneOrder order) {
    // Blanked, not erased: a whole scene leaving would otherwise shift the list once a member.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), order, before<T>);
    if (at == entries_.end() || at->order != order) return;
    at->component = nullptr;
    gaps_ = true;
}

template <class T>
void RegisteredList<T>::close_gaps() {
    if (!gaps_) return;
    std::erase_if(entries_, [](const Registered<T>& e) { return e.component == nullptr; });
    gaps_ = false;
}

template class RegisteredList<MeshRenderer>;
template class RegisteredList<Light>;
template class RegisteredList<Camera>;
template class RegisteredList<Environment>;
template class RegisteredList<ParticleSystem>;
template class RegisteredList<LineRenderer>;

RenderRegistry::~RenderRegistry() {
    if (scene_) scene_->remove_observer(*this);
}

void RenderRegistry::watch(Scene& scene) {
    if (scene_ == &scene) return;
    if (scene_) scene_->remove_observer(*this);
    clear();
    scene_ = &scene;
    scene.add_observer(*this);
    // Once, when a scene is first drawn; from then on the scene reports what changes.
    for (const auto& o : scene.objects())
        if (!o->destroyed())
            for (const auto& c : o->components()) component_added(*c);
}

bool RenderRegistry::shown(const GameObject& object) {
    return !object.destroyed() && object.active_in_hierarchy();
}

// Calls VISIT with the list for COMPONENT's kind and the component as that kind.
template <class Visit>
bool RenderRegistry::dispatch(Component& c, Visit&& visit) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&c)) return visit(meshes_, *m), true;
    if (auto* l = dynamic_cast<Light*>(&c)) return visit(lights_, *l), true;
    if (auto* cam = dynamic_cast<Camera*>(&c)) return visit(cameras_, *cam), true;
    if (auto* e = dynamic_cast<Environment*>(&c)) return visit(environments_, *e), true;
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) return visit(particles_, *p), true;
    if (auto* line = dynamic_cast<LineRenderer*>(&c)) return visit(lines_, *line), true;
    return false;
}

void RenderRegistry::component_added(Component& c) {
    dispatch(c, [&](auto& list, auto& member) { list.add(member, order_of(c)); });
}

void RenderRegistry::component_removed(Component& c) {
    dispatch(c, [&](auto& list, auto&) { list.remove(order_of(c)); });
}

void RenderRegistry::scene_closing(Scene& scene) {
    if (&scene != scene_) return;
    scene_ = nullptr;
    clear();
}

void RenderRegistry::clear() {
    meshes_.clear();
    lights_.clear();
    cameras_.clear();
    environments_.clear();
    particles_.clear();
    lines_.clear();
}

}  // namespace hh
