#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Camera;
class Door;
class GameObject;
class PLAYER;
class Universal_password;

// A four-key keypad on a door, played from a close viewpoint: the keys touched on the screen
// shift into the entry from the right, and the key named "Enter" opens the door when the
// entry is the code. Once open it never reacts again in this scene; nothing is saved.
class Home_code_lock : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Home_code_lock)
  public:
    static constexpr float kKeyReach = 1;  // from the viewpoint's camera to the keys
    static inline const std::string kEnterKey = "Enter";

    GameObject* camera_point = nullptr;  // inactive until the lock is used
    Camera* cam = nullptr;
    PLAYER* _PLAYER = nullptr;
    std::optional<RaycastHit> hit;
    LayerMask layerMask = 0;  // the keys' layers
    AudioSource* button_sound = nullptr;
    AudioSource* door_open_sound = nullptr;
    AudioSource* wrong_code_sound = nullptr;
    Universal_password* _Universal_password = nullptr;
    std::string entered_password = "0000";
    Door* _Door = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void Button_function() override;

    // What a touch on the key named KEY does.
    void Press_key(const std::string& key);
    bool Opened() const { return opened_; }

  private:
    void Shift_into_entry(const std::string& key);
    void Enter();
    void Open();

    bool opened_ = false;
};

}  // namespace hh
