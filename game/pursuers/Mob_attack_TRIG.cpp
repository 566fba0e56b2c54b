#include "game/pursuers/Mob_attack_TRIG.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/core/Leave_scene.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"
#include "game/player/PlayerLookAt.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/Mob_vision_TRIG.h"
#include "game/puzzles/Cage_puzzle.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

int& Mob_attack_TRIG::attack_anim_number(Engine& engine) {
    // Returned by reference into storage held by the engine, so Play_strike's writes outlive this
    // component.
    return engine.class_wide<Strikes>().attack_anim_number;
}

void Mob_attack_TRIG::describe(FieldList& f) {
    f("capture_punch_time", capture_punch_time);
    f("capture_menu_ON_time", capture_menu_ON_time);
    f("cam_move_speed", cam_move_speed);
    f("cam_rot_speed", cam_rot_speed);
    f("cam_move_ON", cam_move_ON);
    f("sees_player_check", sees_player_check);
    f("captures_counter", captures_counter);
}

void Mob_attack_TRIG::Awake() {
    // invoke finds these calls by name, so the strings must match those used in Player_to_basement
    // and Game_over.
    register_call("Back_to_main_menu", [this] { Back_to_main_menu(); });
    register_call("Mob_agent_enable", [this] { Mob_agent_enable(); });
}

void Mob_attack_TRIG::Start() {
    if (GameObject* p = scene().find_with_tag("Player")) {
        _PLAYER = p->get<PLAYER>();
        _PlayerLookAt = p->get<PlayerLookAt>();
    }
    _Grandfather = grandfather_of(object());
    if (GameObject* shop = scene().find("Canvas_ADS_and_IAP"))
        _ADS_and_IAP = shop->get<ADS_and_IAP>();
    if (GameObject* menu = scene().find("Canvas_InGameMenu"))
        _Ingame_menu = menu->get<Ingame_menu>();
}

Collider* Mob_attack_TRIG::own_collider() const {
    return object().get<Collider>();
}

// ---- the capture check ----

void Mob_attack_TRIG::OnTriggerEnter(Collider&) {
    if (_Grandfather && _Grandfather->grandfather_ON)
        start_routine("Sees_check_COR", Sees_check_COR());
}

void Mob_attack_TRIG::OnTriggerExit(Collider&) {
    sees_player_check = false;
}

bool Mob_attack_TRIG::Can_capture() const {
    // A second check still running must not catch the player twice: the reach is off while
    // a capture is under way.
    const Collider* reach = own_collider();
    return _Grandfather && _PLAYER && _Grandfather->sees_player_ID == 2 && !_PLAYER->player_hid &&
           !_PLAYER->ghost_mode_ON && _Grandfather->grandfather_ON && reach && reach->enabled();
}

Routine Mob_attack_TRIG::Sees_check_COR() {
    sees_player_check = true;
    co_await wait(kCheckInterval);
    for (;;) {
        // The flag is cleared on leaving the volume and by Start_capture, and either ends the loop
        // here. With a wait before the loop and another inside it, the first real check comes
        // about 0.2 seconds after entry.
        if (!sees_player_check) co_return;
        co_await wait(kCheckInterval);
        if (Can_capture()) start_routine("Capture_COR", Capture_COR());
    }
}

// ---- the capture ----

Routine Mob_attack_TRIG::Capture_COR() {
    Start_capture();
    // With the default times the punch sounds at 4 seconds and the menu opens at 4.9.
    co_await wait(capture_punch_time);
    if (punch_sound) punch_sound->Play();
    co_await wait(capture_menu_ON_time);
    if (_ADS_and_IAP) _ADS_and_IAP->Capture_menu_ON();
}

void Mob_attack_TRIG::Start_capture() {
    if (_Ingame_menu) _Ingame_menu->menu_can_open = false;
    Grandfather& g = *_Grandfather;
    if (g.agent) g.agent->isStopped = true;
    Play_strike();
    _PLAYER->Block_all_control();
    Take_tools_away();
    cam_move_ON = true;
    g.look_on_player = false;
    const float look_time = capture_punch_time + capture_menu_ON_time;
    if (_PlayerLookAt)
        _PlayerLookAt->Look_at_target(player_cam_look_point, look_time, cam_rot_speed);
    // Whatever the player held up to look at goes back where it was: caught mid-inspection, the
    // cage would otherwise keep an inspection nobody can end.
    _PLAYER->End_inspection();
    if (_PLAYER->button_back_from_puzzle) _PLAYER->button_back_from_puzzle->SetActive(false);
    sees_player_check = false;
    ++captures_counter;
    if (Collider* reach = own_collider()) reach->set_enabled(false);
    // The screen goes dark a second before the menu and stays dark for four.
    start_routine("Fade_COR", _PLAYER->Fade_COR(look_time - 1, 4));
    if (capture_sound) capture_sound->Play();
    if (captures_counter == kCaptureWithGameOverSound && game_over_sound) game_over_sound->Play();
    if (auto* body = _PLAYER->object().get<PhisController>())
        if (body->playerRigidbody) body->playerRigidbody->set_velocity({0, 0, 0});
    log().info("Player caught " + std::to_string(captures_counter) + " times");
}

void Mob_attack_TRIG::Play_strike() {
    int& strike = attack_anim_number(engine());
    Animator* anim = _Grandfather->mob_animator;
    // The two strikes alternate. The number begins at 0, so the first capture plays Attack and
    // stores 1, the second plays Head_attack and stores 0.
    if (strike == 1) {
        if (anim) anim->SetTrigger("Head_attack");
        strike = 0;
    } else {
        if (anim) anim->SetTrigger("Attack");
        strike = 1;
    }
}

void Mob_attack_TRIG::Take_tools_away() {
    // Nothing in this class switches the weapons or their buttons on again, not even
    // Player_to_basement.
    for (auto* o : _PLAYER->weapons_AR)
        if (o) o->SetActive(false);
    for (auto* o : _PLAYER->weapon_buttons_AR)
        if (o) o->SetActive(false);
}

void Mob_attack_TRIG::Update() {
    if (!cam_move_ON || !player_cam_hand_point || !_PLAYER || !_PLAYER->player_camera) return;
    GameObject& cam = *_PLAYER->player_camera;
    // Each frame covers a share of the remaining distance, so the camera starts fast and eases in.
    // At speed 8 and 60 frames a second that share is about 0.13.
    cam.set_position(math::lerp(cam.position(), player_cam_hand_point->position(),
                                cam_move_speed * delta_time()));
}

// ---- one more try ----

void Mob_attack_TRIG::Player_to_basement() {
    if (!_Grandfather || !_PLAYER) return;
    if (_Ingame_menu) _Ingame_menu->menu_can_open = true;
    // The capture is paid for: a game quit from here on does not bring its menu back. Saved
    // with the shut cage and what paid for it, in one go (below).
    store().SetInt(keys::Capture_pending, 0);
    Grandfather& g = *_Grandfather;
    g.sees_player_ID = 0;
    if (g.agent) {
        g.agent->isStopped = false;
        g.agent->speed = g.walk_speed;
    }
    g.look_on_player = false;
    g.Set_next_available_WP();
    cam_move_ON = false;
    if (g.mob_animator) g.mob_animator->SetTrigger("Walk");
    if (g.agent) g.agent->set_enabled(false);
    invoke("Mob_agent_enable", kAgentOffAfterCapture);
    const auto& points = g.mob_after_capture_points_AR;
    if (!points.empty()) {
        GameObject* p =
            points[static_cast<size_t>(random().range(0, static_cast<int>(points.size())))];
        if (p) g.Place_at(p->position());
    }
    Put_player_in_cage();
    if (Collider* reach = own_collider()) reach->set_enabled(true);
    Write_positions();
    // The cage's save commits the whole try at once: the coins or nothing paid for it, the
    // capture over, the shut cage and where everyone now stands.
    Close_the_cage();
    store().Save();
}

void Mob_attack_TRIG::Write_positions() {
    // A Continue after a kill must find the player in the cage, not where he was caught.
    SaveStore& s = store();
    const GameObject& body = _PLAYER->object();
    s.SetFloat(keys::Player_pos_X, body.position().x);
    s.SetFloat(keys::Player_pos_Y, body.position().y);
    s.SetFloat(keys::Player_pos_Z, body.position().z);
    s.SetFloat(keys::Player_rot_Y, body.euler_angles().y);
    const Vec3 g = _Grandfather->object().position();
    s.SetFloat(keys::Grandfather_pos_X, g.x);
    s.SetFloat(keys::Grandfather_pos_Y, g.y);
    s.SetFloat(keys::Grandfather_pos_Z, g.z);
}

void Mob_attack_TRIG::Put_player_in_cage() {
    if (!cage_point) return;
    GameObject& body = _PLAYER->object();
    body.set_position(cage_point->position());
    body.set_rotation(cage_point->rotation());
    // Clears leftover speed, which would otherwise carry the player away from the cage point.
    if (auto* controller = body.get<PhisController>())
        if (controller->playerRigidbody) controller->playerRigidbody->set_velocity({0, 0, 0});
}

void Mob_attack_TRIG::Close_the_cage() {
    if (!_Cage_puzzle) return;
    GameObject& cage = _Cage_puzzle->object();
    // The cage object may be inactive at this moment. It is made active just for Close_cage, then
    // returned to the state it had.
    const bool was_active = cage.active_self();
    cage.SetActive(true);
    _Cage_puzzle->Close_cage();
    cage.SetActive(was_active);
}

void Mob_attack_TRIG::Mob_agent_enable() {
    if (_Grandfather && _Grandfather->agent) _Grandfather->agent->set_enabled(true);
}

// ---- the end of the run ----

void Mob_attack_TRIG::Game_over() {
    if (game_over_prefab) game_over_prefab->SetActive(true);
    engine().set_time_scale(1);
    // The run is lost now, not when the panel goes: reset and saved at once, and nothing (a
    // quit while the panel shows) may write the old run back over it.
    if (_Ingame_menu) _Ingame_menu->run_over = true;
    Global::Game_over(engine());
    invoke("Back_to_main_menu", kGameOverTime);
}

void Mob_attack_TRIG::Back_to_main_menu() {
    Leave_scene(engine(), kStartMenuScene);
}

}  // namespace hh
