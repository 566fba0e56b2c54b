#include "game/puzzles/Cage_puzzle.h"

#include <charconv>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/render_components.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/touch_ray.h"

namespace hh {

namespace {

void play(AudioSource* sound) {
    if (sound) sound->Play();
}
}  // namespace

void Cage_puzzle::describe(FieldList& f) {
    f("bools_AR", bools_AR);
    f("checker", checker);
    f("pressed_button_posZ", pressed_button_posZ);
    f("uppressed_button_posZ", uppressed_button_posZ);
    f("random_buttons_temporary_ID", random_buttons_temporary_ID);
}

void Cage_puzzle::OnEnable() {
    Mark_buttons();
    // Progress made against an earlier marking means nothing against the new one.
    Reset_panel();
}

void Cage_puzzle::Start() {
    Find_player();
}

void Cage_puzzle::Find_player() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    if (_PLAYER && _PLAYER->player_camera) cam = _PLAYER->player_camera->get<Camera>();
}

// ---- marking ----

void Cage_puzzle::Mark_buttons() {
    const int count = static_cast<int>(buttons_AR.size());
    bools_AR.assign(buttons_AR.size(), false);
    random_buttons_temporary_ID = 0;
    // With fewer buttons the marking loop below could never reach its count and would not end.
    if (count < kMarkedButtons) {
        log().warning("The cage panel has " + std::to_string(count) +
                      " buttons; three are needed, so none is marked");
        return;
    }
    // This first mark is not counted in random_buttons_temporary_ID, so the loop stops at two: one
    // and two make three.
    bools_AR[static_cast<size_t>(random().range(0, count))] = true;
    while (random_buttons_temporary_ID < kMarkedButtons - 1) Mark_one_more();
}

void Cage_puzzle::Mark_one_more() {
    // From a start below the last button upward; a scan that finds every button marked
    // draws again.
    const size_t start =
        static_cast<size_t>(random().range(0, static_cast<int>(bools_AR.size()) - 1));
    // Marks the first free button from the start upward. With five buttons and 3 and 4 marked, a
    // start of 3 finds nothing and leaves the count alone, so the caller's loop tries again; a
    // start of 1 marks 1.
    for (size_t i = start; i < bools_AR.size(); ++i) {
        if (bools_AR[i]) continue;
        bools_AR[i] = true;
        ++random_buttons_temporary_ID;
        return;
    }
}

int Cage_puzzle::Marked_count() const {
    int marked = 0;
    for (bool b : bools_AR) marked += b ? 1 : 0;
    return marked;
}

// ---- pressing ----

void Cage_puzzle::Update() {
    if (!cam) Find_player();
    if (!cam) return;
    for (const Touch& touch : input().touches()) {
        if (touch.phase == TouchPhase::Began && !Touch_on_interface(engine().ui(), touch)) {
            hit = Cast_from_touch(physics(), *cam, touch.position, kButtonReach, layerMask);
            if (hit) Press_button(touch.id, hit->object());
            // Opening the cage takes the camera back and switches the panel off.
            if (!is_active_and_enabled()) return;
        }
        if (Touch_ended(touch)) Release_finger(touch.id);
    }
}

// A button's name must be its place in buttons_AR, in digits alone: "3" fits only the button at
// index 3. An empty name fails to parse, and the end check refuses trailing text such as "3a".
std::optional<size_t> Cage_puzzle::Button_index(const GameObject& button) {
    const std::string& name = button.name;
    size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    const bool number = error == std::errc{} && end == name.data() + name.size();
    if (number && index < buttons_AR.size() && buttons_AR[index] == &button) return index;
    log().warning("The cage panel has no button " + name + "; the touch is ignored");
    return std::nullopt;
}

void Cage_puzzle::Press_button(int finger, GameObject& button) {
    const auto index = Button_index(button);
    if (!index) return;
    // Keeps the index below within bools_AR if the button list has changed size; the old marks are
    // dropped.
    if (bools_AR.size() != buttons_AR.size()) bools_AR.assign(buttons_AR.size(), false);
    pressed_button = &button;
    pressed_by_finger_[finger] = &button;
    Set_button_depth(button, pressed_button_posZ);
    const bool marked = bools_AR[*index];
    // The first two finds are made here, taking checker from 0 to 2. At 2 the next press decides:
    // a marked button opens the cage, another one resets the panel.
    if (checker < kMarkedButtons - 1) {
        if (!marked) {
            play(button_sound);
            return;
        }
        ++checker;
        // A found button stays in and cannot be pressed again until the panel is put back.
        Set_button_collider(button, false);
        play(button_ON_sound);
        return;
    }
    if (marked) {
        Lock_open();
        return;
    }
    // The marks stay as they are, so the player starts over against the same three buttons.
    Reset_panel();
    play(button_OFF_sound);
}

void Cage_puzzle::Release_finger(int finger) {
    const auto it = pressed_by_finger_.find(finger);
    // A finger that pressed no button, or whose press a reset has wiped, has nothing to release.
    if (it == pressed_by_finger_.end()) return;
    GameObject* button = it->second;
    pressed_by_finger_.erase(it);
    if (pressed_button == button) pressed_button = nullptr;
    // Two fingers may hold the same button; it stays in until the last of them lifts.
    if (!button || Held_by_another_finger(finger, button)) return;
    const auto index = Button_index(*button);
    // A found button stays in; the others spring back.
    if (index && *index < bools_AR.size() && !bools_AR[*index])
        Set_button_depth(*button, uppressed_button_posZ);
}

bool Cage_puzzle::Held_by_another_finger(int finger, const GameObject* button) const {
    for (const auto& [other, held] : pressed_by_finger_)
        if (other != finger && held == button) return true;
    return false;
}

void Cage_puzzle::Reset_panel() {
    checker = 0;
    for (GameObject* button : buttons_AR) {
        if (!button) continue;
        // Found buttons had their colliders switched off, so they must be made touchable again.
        Set_button_collider(*button, true);
        Set_button_depth(*button, uppressed_button_posZ);
    }
    pressed_button = nullptr;
    // Once the fingers are forgotten, lifting one after a reset moves no button.
    pressed_by_finger_.clear();
}

void Cage_puzzle::Set_button_depth(GameObject& button, float z) {
    button.local_position.set_z(z);
}

void Cage_puzzle::Set_button_collider(GameObject& button, bool on) {
    if (auto* collider = button.get<Collider>()) collider->set_enabled(on);
}

// ---- the cage ----

void Cage_puzzle::Lock_open() {
    if (door_TR)
        if (auto* door = door_TR->get<Door>()) {
            door->canBeOpenedNow = true;
            door->Try_to_open_door();
        }
    if (puzzle_interaction_point) {
        puzzle_interaction_point->SetActive(false);
        Interaction_obj::Release_button_of(*puzzle_interaction_point);
    }
    store().SetInt(keys::Cage_open, 1);
    store().Save();
    play(lock_open_sound);
    device().Vibrate();
    if (!_PLAYER) Find_player();
    // Kept for last, because returning the camera switches this panel off; Update checks for that
    // right after the press.
    if (_PLAYER) _PLAYER->Button_Return_camera();
}

// Takes back what Lock_open did and saves it. The marks are not drawn again here; that happens in
// OnEnable.
void Cage_puzzle::Close_cage() {
    if (puzzle_interaction_point) puzzle_interaction_point->SetActive(true);
    if (door_TR) {
        // The identity rotation is the door's closed pose; it is set directly, without a swing.
        door_TR->local_rotation = Quat{1, 0, 0, 0};
        if (auto* door = door_TR->get<Door>()) door->open = false;
    }
    Reset_panel();
    store().SetInt(keys::Cage_open, 0);
    store().Save();
    play(close_cage_sound);
}

}  // namespace hh
