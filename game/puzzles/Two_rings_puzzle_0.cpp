#include "game/puzzles/Two_rings_puzzle_0.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Interaction_TRIG.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Two_rings_puzzle_0_TRIG.h"
#include "game/puzzles/touch_ray.h"

namespace hh {

namespace {
const char* const kKeyMeshName = "Key_2_mesh";
constexpr int kItemNotTaken = 0;

void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// An index outside the list gives null, so a pattern without an entry leaves that mark unset
// instead of reading past the end.
GameObject* entry(const std::vector<GameObject*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
}  // namespace

void Two_rings_puzzle_0::describe(FieldList& f) {
    f("pressed_button_posY", pressed_button_posY);
    f("correct_combination", correct_combination);
    f("camera_on_puzzle", camera_on_puzzle);
}

void Two_rings_puzzle_0::Awake() {
    // Taken now, while the key is still switched on: a carried key is switched off by the
    // inventory at start, and a look-up by name would then miss it.
    if (obj_for_enable)
        if (GameObject* mesh = obj_for_enable->find_child(kKeyMeshName))
            key_animator_ = mesh->get<Animator>();
    // A key released before a reload and never taken lies where it was released; otherwise
    // a solved puzzle, whose prompt is gone, would keep it out of reach for good.
    if (Key_left_behind())
        Release_key();
    else if (obj_for_enable)
        if (auto* collider = obj_for_enable->get<Collider>()) collider->set_enabled(false);
}

void Two_rings_puzzle_0::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) {
        _PLAYER = player->get<PLAYER>();
        if (!cam && _PLAYER) cam = _PLAYER->playerCam;
    }
    if (GameObject* trig = scene().find("Interaction_TRIG"))
        _Interaction_TRIG = trig->get<Interaction_TRIG>();
    Choose_pattern();
}

bool Two_rings_puzzle_0::Solved() const {
    return store().GetInt(keys::Rings_puzzle_2_0) == 1;
}

// The key object's name doubles as its save key, so renaming the object would lose track of
// whether it was taken.
bool Two_rings_puzzle_0::Key_left_behind() const {
    return obj_for_enable && Solved() && store().GetInt(obj_for_enable->name) == kItemNotTaken;
}

// One index serves all three lists, so marks and pictures of a pattern must stand at the same
// place in each. The draw is not saved; a new one is made at every start.
void Two_rings_puzzle_0::Choose_pattern() {
    const int index = random().range(0, kPatterns);
    if (_Two_rings_puzzle_0_TRIG) {
        _Two_rings_puzzle_0_TRIG->for_trig_obj_A = entry(for_trig_obj_A_AR, index);
        _Two_rings_puzzle_0_TRIG->for_trig_obj_B = entry(for_trig_obj_B_AR, index);
    }
    for (int i = 0; i < static_cast<int>(puzzle_pictures_AR.size()); ++i)
        show(puzzle_pictures_AR[i], i == index);
}

void Two_rings_puzzle_0::Button_function() {
    if (!_PLAYER || !camera_point) return;
    // Switching the point on is also what lets Update begin reading touches.
    camera_point->SetActive(true);
    show(_PLAYER->button_back_from_puzzle, true);
    start_routine("Change_camera_point_COR", _PLAYER->Change_camera_point_COR(camera_point));
}

void Two_rings_puzzle_0::Update() {
    if (!camera_point || !camera_point->active_in_hierarchy()) return;
    for (const Touch& touch : input().touches()) {
        if (touch.phase == TouchPhase::Began && !Touch_on_interface(engine().ui(), touch))
            Touch_began(touch.position);
        if (touch.phase == TouchPhase::Ended && pressed_button) Release_pressed_button();
    }
}

void Two_rings_puzzle_0::Touch_began(Vec2 position) {
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay(position);
    hit = physics().raycast(ray.origin, ray.direction, kButtonRayLength, layerMask,
                            QueryTriggers::Ignore);
    if (!hit) return;
    GameObject& button = hit->object();
    const std::string& name = button.name;
    if (name == "button_inner_L")
        Turn(inner_ring, kRingStep);
    else if (name == "button_inner_R")
        Turn(inner_ring, -kRingStep);
    else if (name == "button_outer_L")
        Turn(outer_ring, kRingStep);
    else if (name == "button_outer_R")
        Turn(outer_ring, -kRingStep);
    else if (name != "button_ENTER")
        return;
    // Only the five known buttons get this far, as other names have returned above.
    Press(button);
    if (name != "button_ENTER") {
        if (button_LR_sound) button_LR_sound->Play();
        return;
    }
    if (button_enter_sound) button_enter_sound->Play();
    if (correct_combination) Solve();
}

// Sets x and z to zero and changes only y. At 7.5 degrees a press, 48 presses bring a ring full
// circle.
void Two_rings_puzzle_0::Turn(GameObject* ring, float degrees) {
    if (!ring) return;
    ring->set_local_euler_angles({0, ring->local_euler_angles().y + degrees, 0});
}

void Two_rings_puzzle_0::Press(GameObject& button) {
    // A second finger on another button lets the first one up where it was.
    if (pressed_button) Release_pressed_button();
    pressed_button = &button;
    // Read after the release above, so pressing the same button again stores its resting place and
    // not the sunken one.
    pressed_button_start_pos = button.local_position;
    // The button's rotation carries the offset into its parent's space, so a tilted button sinks
    // along its own y axis, by 0.01 by default.
    button.local_position -= button.local_rotation * Vec3{0, pressed_button_posY, 0};
}

// Needs a pressed button; both callers test for one first. The stored position is put back as it
// was, so repeated presses cannot make the button drift.
void Two_rings_puzzle_0::Release_pressed_button() {
    pressed_button->local_position = pressed_button_start_pos;
    pressed_button = nullptr;
}

void Two_rings_puzzle_0::Solve() {
    Release_key();
    Interaction_obj::Release_button_of(object());
    // Solved reads this entry, which lets Awake put out an untaken key again after a reload.
    store().SetInt(keys::Rings_puzzle_2_0, 1);
    if (button_finish_sound) button_finish_sound->Play();
    device().Vibrate();
}

// Awake may call this too, so it has to look up the key's animator beforehand, or the animator
// would stay off. Without a key_point the key is released where it lies.
void Two_rings_puzzle_0::Release_key() {
    if (obj_for_enable) {
        if (key_point) {
            obj_for_enable->set_position(key_point->position());
            obj_for_enable->set_rotation(key_point->rotation());
        }
        if (auto* collider = obj_for_enable->get<Collider>()) collider->set_enabled(true);
    }
    if (key_animator_) key_animator_->set_enabled(true);
    for (GameObject* o : objects_for_disable_AR) show(o, false);
}

}  // namespace hh
