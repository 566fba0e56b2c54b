#pragma once

namespace hh {

class Engine;
class GameObject;
class Scene;

// Anything attached to a scene object: behaviours, UI elements, audio sources, bodies.
class Component {
  public:
    virtual ~Component() = default;
    GameObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    // Increases with every component added to the scene: the order of an object's components.
    unsigned long long serial() const { return serial_; }

  protected:
    Component() = default;
    // Called once the component sits on its object, and just before it leaves it.
    virtual void on_attach() {}
    virtual void on_detach() {}
    // Its object became active or inactive in the hierarchy, or was destroyed (false).
    virtual void on_active_changed(bool /*active*/) {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    unsigned long long serial_ = 0;
};

}  // namespace hh
