#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/watched.h"
#include "engine/math/math.h"

namespace hh {

class Behaviour;

// A scene object: name, tag, layer, active flag, a place in the hierarchy, a local pose, and
// its components. Objects are created and destroyed through their Scene.
class GameObject {
    // Its pose, parent or layer changed: it and its descendants moved.
    void pose_changed();

  public:
    GameObject(Scene& scene, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    Watched<int, GameObject, &GameObject::pose_changed> layer{this, 0};

    // Local pose relative to the parent. Writes are noticed (engine/core/watched.h).
    WatchedVec3<GameObject, &GameObject::pose_changed> local_position{this, {0, 0, 0}};
    WatchedQuat<GameObject, &GameObject::pose_changed> local_rotation{this, {1, 0, 0, 0}};
    WatchedVec3<GameObject, &GameObject::pose_changed> local_scale{this, {1, 1, 1}};

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    std::uint64_t id() const { return id_; }

    // Activity. Turning an object on or off runs OnEnable / OnDisable of everything whose
    // activity in the hierarchy changes, and stops the routines of objects switched off.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void set_parent(GameObject* parent, bool keep_world_pose = true);
    GameObject* find_child(const std::string& child_name) const;
    // A descendant by a path of names, "Spine/Spine1".
    GameObject* find_path(const std::string& path) const;
    bool is_descendant_of(const GameObject& other) const;

    // World pose.
    Mat4 local_to_world() const;
    Vec3 position() const;
    void set_position(const Vec3& world);
    Quat rotation() const;
    void set_rotation(const Quat& world);
    Vec3 euler_angles() const { return math::euler_angles(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(math::euler(degrees)); }
    Vec3 local_euler_angles() const { return math::euler_angles(local_rotation); }
    void set_local_euler_angles(const Vec3& d) { local_rotation = math::euler(d); }
    Vec3 lossy_scale() const;
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }

    // Components. Adding a behaviour to an active object wakes and enables it at once,
    // except while a scene or template is being built, when that waits for the build's end.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* get_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->get_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* c : children_) c->get_all_in_children<T>(out, include_inactive);
    }
    template <class T>
    T* get_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::vector<Behaviour*> behaviours() const;

  private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void detach_from_parent();
    void collect_subtree(std::vector<GameObject*>& out);
    // Runs the lifecycle of everything in CHANGED after their activity switched to ACTIVE.
    static void activity_changed(const std::vector<GameObject*>& changed, bool active);

    Scene* scene_;
    std::uint64_t id_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool destroyed_ = false;
    bool moved_ = false;  // listed in the scene's moved objects
};

}  // namespace hh
