#include "game/pursuers/Waypoint_TRIG.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/pursuers/Grandfather.h"

namespace hh {

void Waypoint_TRIG::describe(FieldList& f) {
    f("wp_number", wp_number);
    f("random_wp_ID", random_wp_ID);
    f("last_mob_speed", last_mob_speed);
}

void Waypoint_TRIG::Awake() {
    register_call("Delay", [this] { Delay(); });
}

void Waypoint_TRIG::Start() {
    if (GameObject* g = scene().find("Grandfather")) _Grandfather = g->get<Grandfather>();
}

void Waypoint_TRIG::OnTriggerEnter(Collider& other) {
    Grandfather* g = _Grandfather;
    // Only the waypoint he was heading for; the ones he passes on the way do nothing.
    if (!g || other.object().name != g->object().name || !g->target ||
        g->target->name != object().name)
        return;
    log().info("Grandfather reached waypoint " + object().name);
    last_mob_speed = g->agent ? g->agent->speed : 0;
    if (!g->delay_on_WP) {
        Delay();
        return;
    }
    pause_ID_ = g->Begin_waypoint_pause(last_mob_speed);
    if (g->mob_animator) g->mob_animator->SetTrigger("Look_around");
    invoke("Delay", random().range(g->delay_time_on_WP_MIN, g->delay_time_on_WP_MAX));
}

void Waypoint_TRIG::Delay() {
    Grandfather* g = _Grandfather;
    if (!g) return;
    if (pause_ID_ != 0) {
        const bool still_pausing = g->Waypoint_pause_is(pause_ID_);
        pause_ID_ = 0;
        // A sound, a sight or a coin ended the pause early and already decided where he goes.
        if (!still_pausing) return;
        g->End_waypoint_pause();
    }
    if (g->sees_player_ID != 0) return;
    if (g->agent) g->agent->speed = last_mob_speed;
    if (g->mob_animator && !g->Current_state_is("Walk")) g->mob_animator->SetTrigger("Walk");
    std::vector<GameObject*> candidates;
    for (auto* wp : g->wps_AR) {
        if (!wp) continue;
        const auto* w = wp->get<Waypoint_TRIG>();
        if (w && w->wp_number == wp_number) continue;
        if (!Grandfather::Waypoint_available(*wp)) continue;
        candidates.push_back(wp);
    }
    if (candidates.empty()) return;
    random_wp_ID = random().range(0, static_cast<int>(candidates.size()));
    g->target = candidates[static_cast<size_t>(random_wp_ID)];
    log().info("Grandfather's next waypoint: " + g->target->name);
}

}  // namespace hh
