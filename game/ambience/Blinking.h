#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class BlendShapes;

// Eyelids that close and open again every 3 to 5 seconds, a fifth of the way per physics
// step. Nothing blinks until the scene sets blinking_is_ready the first time.
class Blinking : public Behaviour {
    HH_BEHAVIOUR(Blinking)
  public:
    static constexpr int kEyesShape = 1;
    static constexpr float kMinWait = 3;
    static constexpr float kMaxWait = 5;
    static constexpr float kStep = 20;
    static constexpr float kClosed = 99;
    static constexpr float kOpen = 1;

    bool blinking_is_ready = false;  // a new cycle may start
    float blinking_value = 0;        // not used by the cycle
    BlendShapes* smr = nullptr;      // its shape 1 closes the eyes

    void describe(FieldList& f) override;
    void Update() override;

  private:
    Routine Blink_COR();
    float Eyes() const;
    void Set_eyes(float weight);
};

}  // namespace hh
