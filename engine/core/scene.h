#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (const auto& o : objects_)
            if (usable(*o, include_inactive))
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        // Every frame, over every object: no list of its own per object.
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (usable(*o, include_inactive))
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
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

  private:
    friend class Engine;
    friend class GameObject;
    static bool usable(const GameObject& o, bool include_inactive) {
        return !o.destroyed() && (include_inactive || o.active_in_hierarchy());
    }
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
};

}  // namespace hh
