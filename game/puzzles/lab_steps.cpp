/*
 * Small helpers that retire a finished step and spare callers the null checks on optional sounds
 * and objects.
 */
#include "game/puzzles/lab_steps.h"

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/interaction/Interaction_obj.h"

namespace hh {

void Prompt_OFF(GameObject& object) {
    Interaction_obj::Release_button_of(object);
    if (auto* collider = object.get<Collider>()) collider->set_enabled(false);
}

void Step_done(Behaviour& step) {
    // Step_done adds the disabled behaviour to what Prompt_OFF does; the step's object itself
    // stays active.
    Prompt_OFF(step.object());
    step.set_enabled(false);
}

void Play(AudioSource* sound) {
    if (sound) sound->Play();
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace hh
