#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace hh {

Scene::Scene(Engine& engine, int build_index, std::string name)
    : engine_(engine), build_index_(build_index), name_(std::move(name)) {}

Scene::~Scene() {
    auto observers = std::move(observers_);
    observers_.clear();
    for (auto* o : observers) o->scene_closing(*this);
}

void Scene::add_observer(SceneObserver& observer) {
    observers_.push_back(&observer);
}

void Scene::remove_observer(const SceneObserver& observer) {
    std::erase(observers_, &observer);
}

GameObject& Scene::create(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name, next_id_++));
    GameObject& o = *objects_.back();
    structure_changed();
    note_moved(o);
    if (parent) o.set_parent(parent, false);
    return o;
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    structure_changed();
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto* c : o->children_) stack.push_back(c);
        // Bodies and volumes leave the world now, not at the end of the frame.
        for (auto& c : o->components_) c->on_active_changed(false);
    }
    destroy_requests_.push_back(&object);
}

GameObject& Scene::instantiate(const Recipe& recipe, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    // Parent and pose are set before end_build, so Awake and OnEnable already see them. Inside
    // another build the waking waits for the outer one to end.
    begin_build();
    GameObject& root = recipe(*this);
    if (parent) root.set_parent(parent, false);
    root.set_position(position);
    root.set_rotation(rotation);
    end_build();
    return root;
}

void Scene::note_moved(GameObject& o) {
    if (o.moved_) return;
    o.moved_ = true;
    moved_.push_back(&o);
}

void Scene::component_added(Component& c) {
    c.serial_ = next_component_serial_++;
    structure_changed();
    index_.added(c);
}

void Scene::note_new_behaviour(Behaviour& b) {
    b.in_build_ = true;
    built_behaviours_.push_back(&b);
}

void Scene::end_build() {
    // Builds nest: going from 2 to 1 returns here, going from 1 to 0 carries on. An end without a
    // begin is ignored.
    if (building_ == 0 || --building_ > 0) return;
    // Taken out of the member first, because a waking behaviour may run a build of its own that
    // fills and empties the same list.
    auto built = std::move(built_behaviours_);
    built_behaviours_.clear();
    // Every flag is cleared before the first behaviour wakes, so one that reaches another from its
    // Awake finds it out of the build. The next loop checks each object at its turn, as an earlier
    // wake may have destroyed or deactivated it.
    for (auto* b : built) b->in_build_ = false;
    for (auto* b : built)
        if (!b->object().destroyed() && b->object().active_in_hierarchy()) b->wake_and_enable();
}

// With duplicate names the earliest created usable object wins.
GameObject* Scene::find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name == name && usable(*o, false)) return o.get();
    return nullptr;
}

GameObject* Scene::find_any(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name == name && !o->destroyed()) return o.get();
    return nullptr;
}

GameObject* Scene::find_with_tag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->tag == tag && usable(*o, false)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag == tag && usable(*o, false)) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->parent() && !o->destroyed()) out.push_back(o.get());
    return out;
}

void Scene::remove_destroyed() {
    if (destroy_requests_.empty()) return;
    std::vector<GameObject*> roots_to_detach;
    // Last calls may destroy more objects; keep going until nothing is left to do.
    while (!destroy_requests_.empty()) {
        auto requests = std::move(destroy_requests_);
        destroy_requests_.clear();
        for (auto* root : requests) {
            roots_to_detach.push_back(root);
            std::vector<GameObject*> doomed;
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                doomed.push_back(o);
                for (auto* c : o->children_) stack.push_back(c);
            }
            for (auto* o : doomed)
                for (auto* b : o->behaviours()) {
                    if (b->destroyed_) continue;
                    if (b->enable_called_) {
                        b->enable_called_ = false;
                        b->OnDisable();
                    }
                    if (b->awoken_) b->OnDestroy();
                    engine_.forget(*b);
                }
        }
    }
    for (auto* root : roots_to_detach)
        if (root->parent_ && !root->parent_->destroyed_) root->detach_from_parent();
    engine_.purge_destroyed_behaviours();
    std::vector<GameObject*> removed;
    for (const auto& o : objects_)
        if (o->destroyed_) removed.push_back(o.get());
    index_.forget(removed);
    std::erase_if(moved_, [](const GameObject* o) { return o->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::destroy_everything() {
    for (auto* root : roots()) destroy(*root);
    remove_destroyed();
}

}  // namespace hh
