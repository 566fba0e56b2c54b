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
    // A ghost run too: the keys it took and used and the puzzles it solved were written to the
    // saved run as it went, and a story run left with its keys used up and its doors still
    // locked could not be won.
    Global::Game_over(engine());
}

}  // namespace hh
