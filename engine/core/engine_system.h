#pragma once

#include "engine/core/behaviour.h"

namespace hh {

// The phases in which the engine advances its own systems, in this order, each frame after
// the delayed calls and before LateUpdate (see the frame in engine.h).
enum class SystemPhase {
    Navigation,  // agents follow the destinations set in Update
    Animation,   // animators advance their states and fire their events
    Posing,      // rig posers pose bones from this frame's animator states
};
inline constexpr int kSystemPhaseCount = 3;

// A component the engine advances itself in a fixed phase of the frame instead of in Update,
// so that no behaviour sees it earlier or later for having been added before or after it.
// It keeps a behaviour's lifecycle: while disabled or inactive it does not advance.
class EngineSystem : public Behaviour {
  public:
    virtual SystemPhase phase() const = 0;
    // Moves the system on by SECONDS of game time (0 while the time scale is 0).
    virtual void advance(float seconds) = 0;
};

}  // namespace hh
