#include "game/interaction/Elevator_button.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/interaction/Elevator.h"
#include "game/interaction/Interaction_obj.h"

namespace hh {

void Elevator_button::Button_function() {
    Interaction_obj::Release_button_of(object());
    object().SetActive(false);
    if (_Elevator) _Elevator->Elevator_button();
}

}  // namespace hh
