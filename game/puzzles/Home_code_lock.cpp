#include "game/puzzles/Home_code_lock.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Universal_password.h"
#include "game/puzzles/touch_ray.h"

namespace hh {

namespace {
constexpr size_t kEntryLength = 4;

void play(AudioSource* sound) {
    if (sound) sound->Play();
}
}  // namespace

void Home_code_lock::describe(FieldList& f) {
    f("entered_password", entered_password);
}

void Home_code_lock::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    if (_PLAYER && _PLAYER->player_camera) cam = _PLAYER->player_camera->get<Camera>();
}

void Home_code_lock::Button_function() {
    if (opened_ || !_PLAYER || !camera_point) return;
    camera_point->SetActive(true);
    if (_PLAYER->button_back_from_puzzle) _PLAYER->button_back_from_puzzle->SetActive(true);
    start_routine("Change_camera_point_COR", _PLAYER->Change_camera_point_COR(camera_point));
}

void Home_code_lock::Update() {
    // Only from the viewpoint: a lock within reach is not played from where the player stands.
    if (opened_ || !cam || !camera_point || !camera_point->active_in_hierarchy()) return;
    for (const Touch& touch : input().touches()) {
        if (touch.phase != TouchPhase::Began || Touch_on_interface(engine().ui(), touch)) continue;
        hit = Cast_from_touch(physics(), *cam, touch.position, kKeyReach, layerMask);
        if (hit) Press_key(hit->object().name);
        if (opened_) return;
    }
}

void Home_code_lock::Press_key(const std::string& key) {
    if (opened_) return;
    if (key == kEnterKey)
        Enter();
    else
        Shift_into_entry(key);
    play(button_sound);
}

// Drops the oldest character and puts the new one at the end: "0000" and key "7" give "000", then
// "0007"; key "1" makes it "0071". Key names must be one character long, or the entry outgrows the
// code.
void Home_code_lock::Shift_into_entry(const std::string& key) {
    if (!entered_password.empty()) entered_password.erase(0, 1);
    entered_password.insert(std::min(entered_password.size(), kEntryLength - 1), key);
}

// A wrong code leaves the entry as it is; the next four keys push it out. With no password object,
// Enter counts as wrong.
void Home_code_lock::Enter() {
    if (_Universal_password && entered_password == _Universal_password->password)
        Open();
    else
        play(wrong_code_sound);
}

void Home_code_lock::Open() {
    Interaction_obj::Release_button_of(object());
    if (auto* collider = object().get<Collider>()) collider->set_enabled(false);
    play(door_open_sound);
    if (_Door) _Door->Try_to_open_door();
    // The lock is done for this scene: it answers neither touches nor its prompt again. The
    // viewpoint stays until the player goes back.
    opened_ = true;
    set_enabled(false);
}

}  // namespace hh
