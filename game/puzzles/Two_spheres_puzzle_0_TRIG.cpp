#include "game/puzzles/Two_spheres_puzzle_0_TRIG.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/core/Story_step.h"
#include "game/core/save_keys.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Two_objects_finger_rotation.h"

namespace hh {

void Two_spheres_puzzle_0_TRIG::OnTriggerEnter(Collider& other) {
    if (!target_obj || &other.object() != target_obj) return;
    if (store().GetInt(keys::Sphere_puzzle_2_0) == 1)
        return;  // the piece turned back in: solved already
    Show_solved();
    if (end_sound) end_sound->Play();
    Story_step(store(), [&] {
        store().SetInt(keys::Sphere_puzzle_2_0, 1);
        if (_Door) store().SetInt(keys::Door_computer_3, 1);
    });
    device().Vibrate();
}

void Two_spheres_puzzle_0_TRIG::Show_solved() {
    if (end_puzzle_obj) end_puzzle_obj->SetActive(true);
    if (_Two_objects_finger_rotation) {
        _Two_objects_finger_rotation->set_enabled(false);
        // Disabling stops the turning sound only when the input was running.
        if (_Two_objects_finger_rotation->rot_sound)
            _Two_objects_finger_rotation->rot_sound->Stop();
    }
    for (GameObject* o : off_objects_AR)
        if (o) o->SetActive(false);
    if (blocker_indicator_MR) blocker_indicator_MR->material = blocker_indicator_ON_mat;
    if (_Door) _Door->canBeOpenedNow = true;
}

}  // namespace hh
