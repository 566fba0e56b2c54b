#pragma once

namespace hh {

class Component;
class Scene;

// Told of what comes into and leaves a scene, so a system can keep its own lists (what to draw,
// what to hear) instead of searching the scene every frame. Calls come as things happen, during
// builds too; an observer reads only the component it is told of.
class SceneObserver {
  public:
    virtual ~SceneObserver() = default;
    // COMPONENT sits on its object now (on_attach has run).
    virtual void component_added(Component& component) = 0;
    // COMPONENT is about to be deleted with its object; it is still whole.
    virtual void component_removed(Component& component) = 0;
    // The scene is going: nothing in it may be touched any more, and no further calls come.
    virtual void scene_closing(Scene& scene) = 0;

  protected:
    SceneObserver() = default;
    SceneObserver(const SceneObserver&) = default;
    SceneObserver& operator=(const SceneObserver&) = default;
};

}  // namespace hh
