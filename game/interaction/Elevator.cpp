#include "game/interaction/Elevator.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/core/Ingame_menu.h"
#include "game/core/Leave_scene.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Grandfather.h"

namespace hh {

namespace {

void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void play(AudioSource* source) {
    if (source) source->Play();
}

}  // namespace

void Elevator::describe(FieldList& f) {
    f("elevator_floor_ID", elevator_floor_ID);
    f("next_scene_ID", next_scene_ID);
    f("start_move_time", start_move_time);
    f("move_time", move_time);
    f("scene_load_after_stop_time", scene_load_after_stop_time);
    f("elevator_outer_walls_move_speed", elevator_outer_walls_move_speed);
    f("move_ON", move_ON);
}

void Elevator::Start() {
    Find_references();
    start_routine("Arrival_COR", Arrival_COR());
}

// Runs at the start and again at the button, so a reference missed the first time gets another
// chance; those already set are kept.
void Elevator::Find_references() {
    if (!_Grandfather)
        if (GameObject* g = scene().find("Grandfather")) _Grandfather = g->get<Grandfather>();
    if (!_Ingame_menu)
        if (GameObject* m = scene().find("Canvas_InGameMenu")) _Ingame_menu = m->get<Ingame_menu>();
    if (!_PLAYER)
        if (GameObject* p = scene().find_with_tag("Player")) _PLAYER = p->get<PLAYER>();
    // The cover the in-game menu shows on its own loads serves the ride too.
    if (!loading_prefab && _Ingame_menu) loading_prefab = _Ingame_menu->loading_prefab;
}

Routine Elevator::Arrival_COR() {
    co_await wait(kArrivalDoorDelay);
    // A ride started before the doors were due keeps them shut.
    if (ride_started_) co_return;
    if (_PLAYER && _PLAYER->player_in_elevator) {
        Door_open();
    } else {
        // With the player elsewhere the doors open just the same, only without the sound.
        show(door_blocker, false);
        if (door_animator) door_animator->SetTrigger("Open");
    }
}

void Elevator::Door_open() {
    play(door_sound);
    if (door_animator) door_animator->SetTrigger("Open");
    show(door_blocker, false);
}

void Elevator::Elevator_button() {
    if (ride_started_) return;
    ride_started_ = true;
    Find_references();
    play(door_sound);
    if (door_animator) {
        // Clear an "Open" that may still be pending, so that it cannot reopen the doors once they
        // start to close.
        door_animator->ResetTrigger("Open");
        door_animator->SetTrigger("Close");
    }
    show(door_blocker, true);
    start_routine("Move_COR", Move_COR());
    Freeze_grandfather();
}

void Elevator::Freeze_grandfather() {
    if (!_Grandfather) return;
    if (_Grandfather->agent) _Grandfather->agent->isStopped = true;
    if (_Grandfather->mob_animator) _Grandfather->mob_animator->SetTrigger("Look_around");
    _Grandfather->grandfather_ON = false;
    // He stays where he is for the rest of the scene: a wake-up still pending from the water
    // pistol or the beans must not send him after a player shut in the cabin.
    _Grandfather->cancel_invoke("Grandfather_ON_after_pistol_water");
    _Grandfather->cancel_invoke("Grandfather_ON_after_beans_farting");
}

Routine Elevator::Move_COR() {
    co_await wait(start_move_time);
    move_ON = true;
    play(move_sound);
    co_await wait(move_time);
    move_ON = false;
    if (move_sound) move_sound->Stop();
    co_await wait(scene_load_after_stop_time);
    show(loading_prefab, true);
    Leave_scene(engine(), next_scene_ID);
}

void Elevator::Update() {
    if (input().GetKeyDown(Key::L)) Elevator_button();
    if (move_ON) Move_outer_walls();
}

void Elevator::Move_outer_walls() {
    if (!outer_walls) return;
    float direction = 0;
    if (elevator_floor_ID == 0) direction = -1;
    if (elevator_floor_ID == 1) direction = 1;
    // At the default speed of 2, a 10 second ride shifts the walls 20 units along their own up
    // axis.
    const float step = direction * elevator_outer_walls_move_speed * delta_time();
    outer_walls->set_position(outer_walls->position() + outer_walls->up() * step);
}

// ---- presence ----

bool Elevator::Is_players_body(const Collider& collider) const {
    if (!_PLAYER) return false;
    // A collider on a child object belongs to the body it is attached to, so compare that body's
    // owner first; without a body, the collider's own object decides.
    const Rigidbody* body = collider.attached_rigidbody();
    const GameObject& owner = body ? body->object() : collider.object();
    return &owner == &_PLAYER->object();
}

void Elevator::Count_player_collider(int change) {
    player_colliders_inside_ += change;
    // An exit whose entry was not counted, for instance because _PLAYER was not found yet, must
    // not leave -1 behind: the next entry would then reach only 0 and read as outside.
    if (player_colliders_inside_ < 0) player_colliders_inside_ = 0;
    if (_PLAYER) _PLAYER->player_in_elevator = player_colliders_inside_ > 0;
}

void Elevator::OnTriggerEnter(Collider& other) {
    if (Is_players_body(other)) Count_player_collider(+1);
}

void Elevator::OnTriggerExit(Collider& other) {
    if (Is_players_body(other)) Count_player_collider(-1);
}

}  // namespace hh
