#include "game/interaction/Interaction_TRIG.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/interaction/Interaction_obj.h"
#include "game/interaction/Interection_button.h"

namespace hh {

void Interaction_TRIG::OnTriggerEnter(Collider& other) {
    auto* marker = other.object().get<Interaction_obj>();
    if (!marker) return;
    // An object holds one prompt: a second collider of it entering must not take another,
    // which nothing would ever give back.
    if (marker->current_button && marker->current_button->active_self()) return;
    for (GameObject* prompt : interaction_buttons_AR) {
        if (!prompt || prompt->active_self()) continue;
        // Activated first, so its first check still aims at the object it served before.
        prompt->SetActive(true);
        if (auto* button = prompt->get<Interection_button>())
            button->run_function_obj = &other.object();
        marker->current_button = prompt;
        return;
    }
}

void Interaction_TRIG::OnTriggerExit(Collider& other) {
    if (auto* marker = other.object().get<Interaction_obj>()) marker->Release_button();
}

}  // namespace hh
