#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class GameObject;
class PLAYER;

// A static turret. While the player is in its zone (Turret_TRIG) and nothing blocks the line
// from its fire point to his camera, it turns to him, fires and kills him: the player hub's
// turret death plays, then the scene starts again. Only the first turret to fire kills; a
// hidden player and ghost mode are never shot.
class Turret : public Behaviour {
    HH_BEHAVIOUR(Turret)
  public:
    static constexpr double kVisionInterval = 0.2;

    GameObject* death_phis_camera_TR = nullptr;
    GameObject* target = nullptr;
    GameObject* idle_target = nullptr;
    GameObject* fire_point = nullptr;
    PLAYER* _PLAYER = nullptr;
    LayerMask layer_mask = layers::mask(layers::kDefault);
    bool rot_ON = true;
    float rot_speed = 10;
    bool player_on_trig = false;
    GameObject* fire_effect = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

  private:
    Routine Vision_ray_COR();
    bool Player_in_line_of_fire();
    void Fire();
};

}  // namespace hh
