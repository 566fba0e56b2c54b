#include "game/pursuers/Player_last_point_TRIG.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/pursuers/Grandfather.h"

namespace hh {

namespace {

// Seconds a waypoint's volume stays off, leaving the physics time to notice that it is gone.
constexpr double kRetriggerPause = 0.1;

// Whether O is still one of the scene's live objects (a coin may be gone already).
bool still_in_scene(const Scene& scene, const GameObject* o) {
    // Only addresses are compared until one matches, so a pointer to an object already freed is
    // not dereferenced.
    for (const auto& p : scene.objects())
        if (p.get() == o) return !o->destroyed();
    return false;
}

}  // namespace

void Player_last_point_TRIG::describe(FieldList& f) {
    f("wait_time_MIN", wait_time_MIN);
    f("wait_time_MAX", wait_time_MAX);
    f("start_collider_radius", start_collider_radius);
}

void Player_last_point_TRIG::Awake() {
    // The grandfather may reset the radius before this marker's first frame.
    cap_collider = object().get<CapsuleCollider>();
    if (cap_collider) start_collider_radius = cap_collider->radius;
}

void Player_last_point_TRIG::Start() {
    if (GameObject* g = scene().find("Grandfather")) _Grandfather = g->get<Grandfather>();
}

void Player_last_point_TRIG::Reset_radius() {
    if (cap_collider) cap_collider->radius = start_collider_radius;
}

void Player_last_point_TRIG::Widen_radius(float factor) {
    // A starting radius of 2 and a factor of 3 give 6, even if the radius was widened before.
    if (cap_collider) cap_collider->radius = start_collider_radius * factor;
}

void Player_last_point_TRIG::OnTriggerEnter(Collider&) {
    Grandfather* g = _Grandfather;
    if (!g || !g->target || g->target->name != object().name) return;
    g->sees_player_ID = 0;
    if (g->agent) g->agent->speed = 0;
    if (g->mob_animator) g->mob_animator->SetTrigger("Look_around");
    Remove_coin();
    log().info("Grandfather looks around at the player's last point");
    start_routine("Go_to_WP_COR", Go_to_WP_COR());
}

void Player_last_point_TRIG::Remove_coin() {
    // A reference to the grandfather's own field, so the null assigned below clears it there. The
    // caller has already checked _Grandfather.
    GameObject*& coin = _Grandfather->current_coin_point;
    if (coin && still_in_scene(scene(), coin)) scene().destroy(*coin);
    coin = nullptr;
}

GameObject* Player_last_point_TRIG::Nearest_available_WP() const {
    GameObject* nearest = nullptr;
    // Has no meaning until nearest is set; the first available waypoint is taken whatever its
    // distance.
    float best = 0;
    const Vec3 at = _Grandfather->object().position();
    for (auto* wp : _Grandfather->wps_AR) {
        if (!wp || !Grandfather::Waypoint_available(*wp)) continue;
        // Straight-line distance, not the length of the walk.
        const float d = glm::length(wp->position() - at);
        // On a tie the earlier waypoint stays.
        if (!nearest || d < best) {
            nearest = wp;
            best = d;
        }
    }
    return nearest;
}

Routine Player_last_point_TRIG::Go_to_WP_COR() {
    co_await wait(random().range(wait_time_MIN, wait_time_MAX));
    Grandfather& g = *_Grandfather;
    g.sees_player_ID = 0;
    current_near_WP = Nearest_available_WP();
    if (!current_near_WP) co_return;
    g.target = current_near_WP;
    if (g.agent) g.agent->speed = g.walk_speed;
    if (g.mob_animator && !g.Current_state_is("Walk")) g.mob_animator->SetTrigger("Walk");
    log().info("Grandfather heads to the nearest waypoint " + current_near_WP->name);
    // Undoes any widening, so the next visit meets the starting radius.
    Reset_radius();
    // He may already stand inside that waypoint: switching its volume off and on again makes
    // him enter it anew.
    Collider* volume = current_near_WP->get<Collider>();
    if (!volume) co_return;
    volume->set_enabled(false);
    co_await wait(kRetriggerPause);
    volume->set_enabled(true);
}

}  // namespace hh
