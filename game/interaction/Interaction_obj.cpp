#include "game/interaction/Interaction_obj.h"

#include "engine/core/scene.h"
#include "game/interaction/Interection_button.h"

namespace hh {

void Interaction_obj::OnDestroy() {
    Release_button();
    // A free prompt still remembers the object it served last; it must not aim at a gone one.
    for (auto* prompt : scene().find_objects_of_type<Interection_button>(true))
        if (prompt->run_function_obj == &object()) prompt->run_function_obj = nullptr;
}

void Interaction_obj::Release_button() {
    if (current_button) current_button->SetActive(false);
    current_button = nullptr;
}

void Interaction_obj::Release_button_of(GameObject& object) {
    if (auto* marker = object.get<Interaction_obj>()) marker->Release_button();
}

}  // namespace hh
