/*
 * Makes a tap on a world item carry it: the player's inventory takes the object, then its prompt
 * goes back to the pool.
 */
#include "game/interaction/Inventory_obj.h"

#include "engine/core/scene.h"
#include "game/interaction/Interaction_TRIG.h"
#include "game/interaction/Interaction_obj.h"
#include "game/interaction/Inventory.h"

namespace hh {

void Inventory_obj::Start() {
    if (GameObject* trig = scene().find("Interaction_TRIG"))
        _Interaction_TRIG = trig->get<Interaction_TRIG>();
    if (GameObject* player = scene().find_with_tag("Player")) _Inventory = player->get<Inventory>();
}

void Inventory_obj::Button_function() {
    if (_Inventory) _Inventory->Add_to_inventory(object());
    // The item is now inactive with its collider off, so the prompt is returned here instead of
    // waiting for a trigger exit.
    Interaction_obj::Release_button_of(object());
}

}  // namespace hh
