/*
 * Passes a tap on to the linked door, if any.
 */
#include "game/interaction/Door_interaction_point.h"

#include "game/interaction/Door.h"

namespace hh {

void Door_interaction_point::Button_function() {
    if (_Door) _Door->Try_to_open_door();
}

}  // namespace hh
