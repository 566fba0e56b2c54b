#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

// An invisible screen area that turns a finger dragged on it into a look delta per frame.
// Sits on an object with a PointerArea, whose down and up it listens to.
class Cam_touch_zone : public Behaviour {
    HH_BEHAVIOUR(Cam_touch_zone)
  public:
    Vec2 TouchDist{0, 0};
    Vec2 PointerOld{0, 0};
    int PointerId = 0;
    bool Pressed = false;

    void OnPointerDown(int pointer_id, Vec2 position);
    void OnPointerUp();

    void describe(FieldList& f) override;
    void Awake() override;
    void Update() override;
};

}  // namespace hh
