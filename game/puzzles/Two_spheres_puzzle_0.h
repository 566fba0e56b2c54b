#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/render_components.h"
#include "game/interaction/Interactive.h"

namespace hh {

class GameObject;
class PLAYER;
class Two_spheres_puzzle_0_TRIG;

// Two objects turned by the fingers from a close viewpoint until the shape piece chosen for
// this game touches its target zone; that unlocks a door.
class Two_spheres_puzzle_0 : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Two_spheres_puzzle_0)
  public:
    GameObject* camera_point = nullptr;
    GameObject* halfsphere_hint_obj = nullptr;
    GameObject* square_hint_obj = nullptr;
    GameObject* star_hint_obj = nullptr;
    GameObject* halfsphere_puzzle_TRIG = nullptr;
    GameObject* square_puzzle_TRIG = nullptr;
    GameObject* star_puzzle_TRIG = nullptr;
    GameObject* halfsphere_for_TRIG_obj = nullptr;
    GameObject* square_for_TRIG_obj = nullptr;
    GameObject* star_for_TRIG_obj = nullptr;
    Material blocker_indicator_RED_mat;
    Material blocker_indicator_GREEN_mat;
    MeshRenderer* blocker_indicator_MR = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Awake() override;
    void Start() override;
    void Button_function() override;

    // The zone of the shape chosen for this game, or none.
    Two_spheres_puzzle_0_TRIG* Chosen_zone() const;

  private:
    void Show_chosen_shape(int shape_ID);
};

}  // namespace hh
