#include "game/pursuers/DeathPlayer_TRIG.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/core/scene_ids.h"
#include "game/player/CamRotation.h"
#include "game/player/HeadSwing.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"

namespace hh {

namespace {

Color lerp(const Color& a, const Color& b, float t) {
    return {math::lerp(a.r, b.r, t), math::lerp(a.g, b.g, t), math::lerp(a.b, b.b, t),
            math::lerp(a.a, b.a, t)};
}

}  // namespace

void DeathPlayer_TRIG::describe(FieldList& f) {
    f("timeScaleOnCapture_value", timeScaleOnCapture_value);
    f("timeScaleOnHit_value", timeScaleOnHit_value);
    f("end_time", end_time);
    f("t", t);
    f("darkness_ON", darkness_ON);
    f("darkness_speed", darkness_speed);
}

void DeathPlayer_TRIG::Start() {
    GameObject* root = &object();
    while (root->parent()) root = root->parent();
    _PLAYER = root->get<PLAYER>();
}

void DeathPlayer_TRIG::Update() {
    if (!darkness_ON) return;
    // darkness_speed acts as a duration, so a larger value fades more slowly: at 0.7, t reaches 1
    // after 0.7 seconds of accumulated delta_time. It must not be zero.
    t += delta_time() / darkness_speed;
    if (death_black_IMAGE) death_black_IMAGE->color = lerp(startColor, endColor, t);
}

// ---- traps ----

void DeathPlayer_TRIG::OnTriggerEnter(Collider& other) {
    GameObject& weapon = other.object();
    if (weapon.tag != "Player_hit_weapon") return;
    if (auto* sound = weapon.get<AudioSource>()) sound->Play();
    // A weapon kills once.
    other.set_enabled(false);
    Disarm(weapon);
    start_routine("Trap_death", Trap_death());
}

void DeathPlayer_TRIG::Disarm(GameObject& weapon) {
    GameObject* holder = weapon.parent();
    if (!holder) return;
    // The trap that swung the weapon stops for good: nothing of it runs any more.
    for (auto* b : holder->behaviours()) {
        // The match is by type name among the behaviours of the weapon's direct parent; a Trap
        // higher up would not be found.
        if (std::string(b->type_name()) != "Trap") continue;
        b->stop_all_routines();
        b->cancel_all_invokes();
        b->set_enabled(false);
    }
}

Routine DeathPlayer_TRIG::Trap_death() {
    if (_PLAYER) {
        _PLAYER->Block_all_control();
        if (_PLAYER->player_camera) _PLAYER->player_camera->SetActive(false);
        if (GameObject* cam = _PLAYER->death_phis_camera) {
            // At the top level the camera no longer follows the hierarchy it came from.
            cam->set_parent(nullptr, true);
            cam->SetActive(true);
        }
    }
    co_await wait(kTrapDeathTime);
    engine().load_scene(kStartMenuScene);
}

// ---- slow-motion deaths ----

void DeathPlayer_TRIG::PlayerHitDeath() {
    Die_slowly(false, timeScaleOnHit_value);
}

void DeathPlayer_TRIG::PlayerCaptureDeath() {
    Die_slowly(true, timeScaleOnCapture_value);
}

void DeathPlayer_TRIG::Die_slowly(bool keep_head_and_collider, float time_scale) {
    if (_PLAYER) {
        GameObject& body = _PLAYER->object();
        // A hit also switches off HeadSwing and the body's collider; a capture leaves both alone.
        if (!keep_head_and_collider)
            if (auto* sway = body.get<HeadSwing>()) sway->set_enabled(false);
        if (auto* c = body.get<PhisController>()) c->set_enabled(false);
        if (auto* c = body.get<CamRotation>()) c->set_enabled(false);
        _PLAYER->set_enabled(false);
        if (auto* rb = body.get<Rigidbody>()) rb->is_kinematic = true;
        if (!keep_head_and_collider)
            if (auto* c = body.get<Collider>()) c->set_enabled(false);
    }
    if (death_black_image_obj) death_black_image_obj->SetActive(true);
    darkness_ON = true;
    engine().set_time_scale(time_scale);
    start_routine("GAME_OVER_COR", GAME_OVER_COR());
    // With this collider off, a weapon swinging in during the fade does not start the trap death
    // as well.
    if (auto* own = object().get<Collider>()) own->set_enabled(false);
}

Routine DeathPlayer_TRIG::GAME_OVER_COR() {
    co_await wait(end_time);
    // The scale belongs to the engine rather than the scene, so it is put back before the reload.
    engine().set_time_scale(1);
    engine().load_scene(engine().active_scene_index());
}

void DeathPlayer_TRIG::Hit_blood_OFF() {
    if (_PLAYER && _PLAYER->hit_blood_image) _PLAYER->hit_blood_image->enabled = false;
}

void DeathPlayer_TRIG::TakingDamage(float) {}

}  // namespace hh
