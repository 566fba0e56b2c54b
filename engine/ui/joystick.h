#pragma once

// The on-screen movement stick. A finger pressed on it pulls the handle; the stick reports the
// handle's offset from its centre as two values in -1..1, zero inside the dead zone. Without
// a finger, W A S D and the arrow keys feed the same values, so a desktop player walks with it.

#include "engine/math/math.h"
#include "engine/ui/ui.h"

namespace hh {

class Joystick : public PointerArea {
  public:
    Joystick();

    float dead_zone = 0.1f;           // of the handle's travel
    bool keyboard = true;             // W A S D and the arrows move it when no finger does
    RectTransform* handle = nullptr;  // drawn where the finger pulls it, if set

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // The stick's value now: a finger's, else a held value, else the keys'.
    Vec2 Direction() const;

    // A value held as if by a steady finger until changed (the headless driver's stick);
    // zero releases it.
    void hold(Vec2 value) { held_ = value; }
    Vec2 held() const { return held_; }
    bool finger_down() const { return finger_down_; }

  private:
    void track(const PointerEvent& e);
    void place_handle(Vec2 value);
    Vec2 keys() const;
    Vec2 filtered(Vec2 raw) const;

    bool finger_down_ = false;
    int finger_id_ = 0;
    Vec2 finger_value_{0, 0};
    Vec2 held_{0, 0};
};

}  // namespace hh
