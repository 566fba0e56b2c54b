#include "game/puzzles/Main_door_open_TRIG.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/Global.h"

namespace hh {

// The door's panel and handle are parts of the moving object; they move with it.
bool Main_door_open_TRIG::Is_door(const GameObject& o) const {
    return door && (&o == door || o.is_descendant_of(*door));
}

void Main_door_open_TRIG::OnTriggerEnter(Collider& other) {
    if (game_ended || !Is_door(other.object())) return;
    End_run();
    // A ghost run too: what it took, used and solved was written as it went, and the next ghost
    // run must not start with it. The story run waits in its kept copy.
    Global::Game_over(engine());
}

}  // namespace hh
