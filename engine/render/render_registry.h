#pragma once

// The renderer's own lists of what a scene holds to be drawn: mesh renderers, lights, cameras,
// the environment, particle systems and lines. The scene tells it as components come and go, so
// a frame walks these lists and never searches the scene. Each list keeps the scene's order
// (objects in creation order, then their components in the order they were added), so a frame
// comes out the same as from a search of the scene.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/scene_observer.h"

namespace hh {

class Camera;
class Environment;
class GameObject;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// Where a component stands in its scene's order; never reused within a scene.
struct SceneOrder {
    std::uint64_t object = 0;
    std::uint32_t slot = 0;  // among its object's components
    auto operator<=>(const SceneOrder&) const = default;
};

template <class T>
struct Registered {
    T* component;
    SceneOrder order;
};

// Members of one kind, in scene order. A member that leaves is blanked at once and the gaps
// closed before the list is next read.
template <class T>
class RegisteredList {
  public:
    void add(T& component, SceneOrder order);
    void remove(SceneOrder order);
    void clear() { entries_.clear(), gaps_ = false; }
    const std::vector<Registered<T>>& entries() {
        close_gaps();
        return entries_;
    }
    size_t size() {
        close_gaps();
        return entries_.size();
    }

  private:
    void close_gaps();
    std::vector<Registered<T>> entries_;
    bool gaps_ = false;
};

class RenderRegistry final : public SceneObserver {
  public:
    RenderRegistry() = default;
    ~RenderRegistry() override;
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    // Follows SCENE from now on (its present contents first), leaving the one followed before.
    void watch(Scene& scene);
    const Scene* scene() const { return scene_; }

    auto& meshes() { return meshes_; }
    auto& lights() { return lights_; }
    auto& cameras() { return cameras_; }
    auto& environments() { return environments_; }
    auto& particles() { return particles_; }
    auto& lines() { return lines_; }

    // The object is there to be drawn: active in the hierarchy and not being destroyed.
    static bool shown(const GameObject& object);

  private:
    void component_added(Component& component) override;
    void component_removed(Component& component) override;
    void scene_closing(Scene& scene) override;
    void clear();
    template <class Visit>
    bool dispatch(Component& component, Visit&& visit);

    Scene* scene_ = nullptr;
    RegisteredList<MeshRenderer> meshes_;
    RegisteredList<Light> lights_;
    RegisteredList<Camera> cameras_;
    RegisteredList<Environment> environments_;
    RegisteredList<ParticleSystem> particles_;
    RegisteredList<LineRenderer> lines_;
};

}  // namespace hh
