#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Collider;
class GameObject;
class Grandfather;
class PLAYER;

// A hiding place: the camera moves into it, and the player counts as hidden unless the
// grandfather sees the player at that moment.
class Place_to_hide : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Place_to_hide)
  public:
    GameObject* camera_point = nullptr;  // where the camera goes; inactive until used
    Collider* place_collider = nullptr;  // the prompt is offered through it
    PLAYER* _PLAYER = nullptr;
    Grandfather* _Grandfather = nullptr;

    void Start() override;
    void Button_function() override;

  private:
    bool Seen_by_grandfather() const;
};

}  // namespace hh
