#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;

// The marker on every object the player can use: the interaction volume hands it a prompt.
class Interaction_obj : public Behaviour {
    HH_BEHAVIOUR(Interaction_obj)
  public:
    GameObject* current_button = nullptr;  // the prompt serving this object, if any

    void OnDestroy() override;

    // A used-up object gives its prompt back to the pool at once.
    void Release_button();
    // The same for whatever marker OBJECT carries.
    static void Release_button_of(GameObject& object);
};

}  // namespace hh
