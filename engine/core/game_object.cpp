#include "engine/core/game_object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace hh {

Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->engine();
}

GameObject::GameObject(Scene& scene, std::string object_name, std::uint64_t id)
    : name(std::move(object_name)), scene_(&scene), id_(id) {}

GameObject::~GameObject() {
    for (auto& c : components_) {
        for (auto* o : scene_->observers_) o->component_removed(*c);
        c->on_detach();
    }
    components_.clear();
}

void GameObject::pose_changed() {
    scene_->note_moved(*this);
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return true;
}

void GameObject::collect_subtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    // A child whose own flag is off was inactive before and stays so, which leaves its whole
    // branch out.
    for (auto* c : children_)
        if (c->active_self_) c->collect_subtree(out);
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active || destroyed_) return;
    const bool was = active_in_hierarchy();
    active_self_ = active;
    scene_->structure_changed();
    if (was == active_in_hierarchy()) return;
    // Everything below whose own flag is on changes with this object.
    std::vector<GameObject*> changed;
    collect_subtree(changed);
    activity_changed(changed, active);
}

void GameObject::activity_changed(const std::vector<GameObject*>& changed, bool active) {
    for (auto* o : changed) {
        // behaviours() builds a new list, so a behaviour added during these calls does not upset
        // this loop.
        for (auto* b : o->behaviours()) active ? b->wake_and_enable() : b->go_dark();
        for (auto& c : o->components_) c->on_active_changed(active);
    }
}

std::vector<Behaviour*> GameObject::behaviours() const {
    std::vector<Behaviour*> out;
    for (const auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    return out;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    scene_->component_added(*raw);
    raw->on_attach();
    for (auto* o : scene_->observers_) o->component_added(*raw);
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b) return;
    engine().register_behaviour(*b);
    if (scene_->building())
        scene_->note_new_behaviour(*b);
    else if (active_in_hierarchy())
        b->wake_and_enable();
}

void GameObject::detach_from_parent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world_pose) {
    if (new_parent == parent_ || new_parent == this) return;
    if (new_parent && new_parent->is_descendant_of(*this)) return;  // would make a loop
    const Vec3 world_pos = position();
    const Quat world_rot = rotation();
    const bool was_active = active_in_hierarchy();
    detach_from_parent();
    parent_ = new_parent;
    if (parent_) parent_->children_.push_back(this);
    scene_->structure_changed();
    pose_changed();
    if (keep_world_pose) {
        set_position(world_pos);
        set_rotation(world_rot);
    }
    // Moving under an inactive parent (or out of one) changes activity like SetActive does.
    if (was_active != active_in_hierarchy() && !scene_->building()) {
        const bool now = !was_active;
        std::vector<GameObject*> changed;
        collect_subtree(changed);
        activity_changed(changed, now);
    }
}

GameObject* GameObject::find_child(const std::string& child_name) const {
    for (auto* c : children_)
        if (c->name == child_name && !c->destroyed_) return c;
    return nullptr;
}

GameObject* GameObject::find_path(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        // For "Spine/Spine1" the first slash is at 5, giving "Spine", and start becomes 6; with no
        // further slash, substr takes the rest. A missing name makes the result null and ends the
        // walk.
        const std::string part = path.substr(start, slash - start);
        at = at->find_child(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::is_descendant_of(const GameObject& other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Mat4 GameObject::local_to_world() const {
    // Applies from right to left: scale, rotation, translation, then the parent's matrix.
    Mat4 local = glm::translate(Mat4(1.0f), local_position) * glm::mat4_cast(local_rotation) *
                 glm::scale(Mat4(1.0f), local_scale);
    return parent_ ? parent_->local_to_world() * local : local;
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->transform_point(local_position) : local_position.value();
}

void GameObject::set_position(const Vec3& world) {
    local_position = parent_ ? parent_->inverse_transform_point(world) : world;
}

Quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation : local_rotation.value();
}

void GameObject::set_rotation(const Quat& world) {
    // Normalizing keeps rounding errors from growing when a rotation is read and written back many
    // times.
    local_rotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 GameObject::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale : local_scale.value();
}

Vec3 GameObject::transform_point(const Vec3& local) const {
    return Vec3(local_to_world() * Vec4(local, 1.0f));
}

Vec3 GameObject::inverse_transform_point(const Vec3& world) const {
    return Vec3(glm::inverse(local_to_world()) * Vec4(world, 1.0f));
}

}  // namespace hh
