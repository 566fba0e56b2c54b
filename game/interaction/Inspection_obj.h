#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Objects_inspection;

// An object the player can pick up and turn in front of the camera.
class Inspection_obj : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Inspection_obj)
  public:
    Objects_inspection* _Objects_inspection = nullptr;
    float to_camera_dist = 0.5f;

    void describe(FieldList& f) override { f("to_camera_dist", to_camera_dist); }
    void Start() override;
    void Button_function() override;
};

}  // namespace hh
