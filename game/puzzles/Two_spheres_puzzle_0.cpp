#include "game/puzzles/Two_spheres_puzzle_0.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Two_spheres_puzzle_0_TRIG.h"

namespace hh {

namespace {
constexpr int kShapes = 3;  // half-sphere, square, star

void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void Two_spheres_puzzle_0::Awake() {
    Show_chosen_shape(store().GetInt(keys::Two_spheres_puzzle_obj_ID));
    if (blocker_indicator_MR)
        blocker_indicator_MR->material = store().GetInt(keys::Door_computer_3) == 1
                                             ? blocker_indicator_GREEN_mat
                                             : blocker_indicator_RED_mat;
    // Solved before a reload: the door, the lamp, the frame and the pieces come back as the
    // solve left them, whatever was saved of the door. Done as the scene wakes, before anyone
    // may hide this object at start.
    if (store().GetInt(keys::Sphere_puzzle_2_0) == 1)
        if (Two_spheres_puzzle_0_TRIG* zone = Chosen_zone()) zone->Show_solved();
}

void Two_spheres_puzzle_0::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
}

void Two_spheres_puzzle_0::Show_chosen_shape(int shape_ID) {
    GameObject* const parts[kShapes][3] = {
        {halfsphere_hint_obj, halfsphere_puzzle_TRIG, halfsphere_for_TRIG_obj},
        {square_hint_obj, square_puzzle_TRIG, square_for_TRIG_obj},
        {star_hint_obj, star_puzzle_TRIG, star_for_TRIG_obj},
    };
    for (int shape = 0; shape < kShapes; ++shape)
        for (GameObject* part : parts[shape]) show(part, shape == shape_ID);
}

Two_spheres_puzzle_0_TRIG* Two_spheres_puzzle_0::Chosen_zone() const {
    GameObject* const zones[kShapes] = {halfsphere_puzzle_TRIG, square_puzzle_TRIG,
                                        star_puzzle_TRIG};
    const int shape = store().GetInt(keys::Two_spheres_puzzle_obj_ID);
    if (shape < 0 || shape >= kShapes || !zones[shape]) return nullptr;
    return zones[shape]->get<Two_spheres_puzzle_0_TRIG>();
}

void Two_spheres_puzzle_0::Button_function() {
    if (!_PLAYER || !camera_point) return;
    camera_point->SetActive(true);
    show(_PLAYER->button_back_from_puzzle, true);
    start_routine("Change_camera_point_COR", _PLAYER->Change_camera_point_COR(camera_point));
}

}  // namespace hh
