#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component_index.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_observer.h"

namespace hh {

class Engine;
class Behaviour;

// The objects of one loaded scene. Objects made while a scene or a template is being built get
// their Awake and OnEnable only when the build ends, so the builder can set their fields first.
class Scene {
  public:
    // A template: a function that builds a hierarchy and returns its root.
    using Recipe = std::function<GameObject&(Scene&)>;

    Scene(Engine& engine, int build_index, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    int build_index() const { return build_index_; }
    const std::string& name() const { return name_; }

    GameObject& create(const std::string& name, GameObject* parent = nullptr);
    // Marks OBJECT and its descendants; they leave at the end of the frame.
    void destroy(GameObject& object);
    // Runs RECIPE as a build at the given pose; the copy's behaviours wake when it is done.
    GameObject& instantiate(const Recipe& recipe, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    void begin_build() { ++building_; }
    void end_build();
    bool building() const { return building_ > 0; }

    // Look-ups. The plain forms see only objects active in the hierarchy, as game code expects.
    GameObject* find(const std::string& name) const;
    GameObject* find_any(const std::string& name) const;
    GameObject* find_with_tag(const std::string& tag) const;
    std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
    // By type, through the scene's index: the cost is the number of components of that type.
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (Component* c : index_.of<T>(objects_))
            if (usable(c->object(), include_inactive)) return as<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : index_.of<T>(objects_))
            if (usable(c->object(), include_inactive)) out.push_back(as<T>(c));
        return out;
    }
    // Every object in creation order, the destroyed ones of this frame included.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The objects without a parent, in creation order.
    std::vector<GameObject*> roots() const;

    // OBSERVER hears of every component added or removed from now on, until it is removed or the
    // scene closes.
    void add_observer(SceneObserver& observer);
    void remove_observer(const SceneObserver& observer);
    // Changes whenever an object is made, destroyed, switched on or off, moved to another
    // parent or given a component: what a cache of the hierarchy's shape compares.
    std::uint64_t structure_version() const { return structure_version_; }
    // Calls VISIT(object) once for each object whose pose, parent or layer changed since the
    // last drain and none of whose ancestors did (its descendants moved with it), then starts
    // a new list. Objects removed from the scene leave the list.
    template <class F>
    void drain_moved(F&& visit) {
        if (moved_.empty()) return;
        std::vector<GameObject*> moved = std::move(moved_);
        moved_.clear();
        for (GameObject* o : moved)
            if (!moved_above(*o)) visit(*o);
        for (GameObject* o : moved) o->moved_ = false;
    }

  private:
    friend class Engine;
    friend class GameObject;
    static bool usable(const GameObject& o, bool include_inactive) {
        return !o.destroyed() && (include_inactive || o.active_in_hierarchy());
    }
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    void structure_changed() { ++structure_version_; }
    void note_moved(GameObject& o);
    static bool moved_above(const GameObject& o) {
        for (const GameObject* p = o.parent(); p; p = p->parent())
            if (p->moved_) return true;
        return false;
    }
    void component_added(Component& c);
    void note_new_behaviour(Behaviour& b);
    // End of frame: removes the objects marked this frame, with their last calls.
    void remove_destroyed();
    void destroy_everything();

    Engine& engine_;
    int build_index_;
    std::string name_;
    std::vector<SceneObserver*> observers_;  // declared first, so it outlives the objects
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> destroy_requests_;
    std::vector<Behaviour*> built_behaviours_;  // waiting for the build to end
    int building_ = 0;
    std::uint64_t next_id_ = 1;
    unsigned long long next_component_serial_ = 1;
    std::uint64_t structure_version_ = 0;
    mutable ComponentIndex index_;
    std::vector<GameObject*> moved_;
};

}  // namespace hh
