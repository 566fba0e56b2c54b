/*
 * Marks a button as pressed, hides it, and switches the robot off if its partner was pressed
 * already. Enabling the button again clears the mark.
 */
#include "game/pursuers/Robot_button.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/interaction/Interaction_obj.h"
#include "game/pursuers/Robot.h"

namespace hh {

void Robot_button::describe(FieldList& f) {
    f("button_pressed", button_pressed);
}

void Robot_button::OnEnable() {
    button_pressed = false;
}

void Robot_button::Button_function() {
    // Remains set while the button is hidden, so the partner's later press finds it.
    button_pressed = true;
    Interaction_obj::Release_button_of(object());
    if (other_Robot_button && other_Robot_button->button_pressed && _Robot) _Robot->Robot_OFF();
    object().SetActive(false);
    if (_Robot && _Robot->button_sound) _Robot->button_sound->Play();
}

}  // namespace hh
