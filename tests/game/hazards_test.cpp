#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_overlay.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/scene_ids.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Lazer.h"
#include "game/pursuers/Trap.h"
#include "game/pursuers/Turret.h"
#include "game/pursuers/Turret_TRIG.h"
#include "scenes/hazard_props.h"
#include "scenes/robot_template.h"
#include "scenes/scenes.h"
#include "scenes/world_builder.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;
using testing::run_until;

constexpr int kLevel = kSecondLevelScene;  // the level whose turret deaths respawn by its elevator
const Vec3 kStart{0, 0.9f, -6};            // the body's middle, away from every hazard
// Where a turret death must put the body back. It lies far from kStart, so the two ways of placing
// him cannot be confused.
const Vec3 kRespawn{16, 0.7f, -8};

// A floor, a bare player body (kinematic: the tests move it) with its hub and camera, the
// shop's canvas for the ad before a reload, and whatever hazards the test places.
struct HazardWard {
    // Owns the scene and everything in it, so the raw pointers below last only until the next
    // scene load.
    std::unique_ptr<Engine> e;
    std::function<void(Scene&)> place;  // the hazards, built after the player
    // Read by load and again by each build's scene start through the store, so it must be set
    // before load.
    bool ghost = false;

    // Filled by build, which runs again on every load of the ward. After a reload they point at
    // the new objects, while a copy taken earlier does not.
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    PLAYER* hub = nullptr;

    // The order matters: the store is filled before the scene loads, because the components take
    // their saved values from it as they start. The last tick lets them start before a test
    // touches them.
    void load() {
        EngineConfig config = testing::quiet_config();
        e = std::make_unique<Engine>(config);
        store().SetInt("ghost_mode_ON", ghost ? 1 : 0);
        // Where a run without a turret death puts him back.
        store().SetFloat("Player_pos_X", kStart.x);
        store().SetFloat("Player_pos_Y", kStart.y);
        store().SetFloat("Player_pos_Z", kStart.z);
        e->register_scene(0, "Start_menu", [](Scene& s) { s.create("Start_menu_room"); });
        // The callback keeps this ward's address, so the ward must stay where it is while the
        // engine can still load the scene.
        e->register_scene(kLevel, "Hazard_ward", [this](Scene& s) { build(s); });
        e->load_scene_now(kLevel);
        e->tick(kFrame);
    }

    void build(Scene& s) {
        // The box is 0.2 thick with its middle at -0.1, so the floor's top is at height 0.
        build::solid_box(s, "Floor", {0, -0.1f, 0}, {60, 0.2f, 60}, build::plain({}));
        GameObject& p = s.create("Player");
        p.tag = "Player";
        p.layer = physics_layers::kPlayer;
        p.local_position = kStart;
        p.add<Rigidbody>().is_kinematic = true;
        auto& capsule = p.add<CapsuleCollider>();
        // Half of the 1.8 height is 0.9, so a body whose middle is at 0.9, as in kStart, just
        // touches the floor.
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        GameObject& cam = s.create("PlayerCamera", &p);
        cam.tag = "MainCamera";
        // Relative to the body's middle: with that at 0.9 the camera is 1.6 above the floor, and
        // this is the point a firing turret aims at.
        cam.local_position = {0, 0.7f, 0};
        cam.add<Camera>();
        hub = &p.add<PLAYER>();
        hub->player_camera = &cam;
        player = &p;
        camera = &cam;
        build_shop_canvas(s);
        if (place) place(s);
    }

    // For tests that watch a trap's weapon, not what it does to him.
    void make_immortal() const {
        // Build does not make this volume itself, so call this after load. Without the volume
        // nothing happens. The body's own capsule stays enabled, so zones still notice him.
        if (GameObject* v = player->find_child("Death_player_TRIG"))
            v->get<Collider>()->set_enabled(false);
    }
    SaveStore& store() const { return e->store(); }
    void put_player(const Vec3& at) const { player->set_position(at); }
    void seconds(double s) const { run_seconds(*e, s); }
};

// ---- turrets ----

// A turret at the origin looking along +Z over a zone 2 to 6 m ahead of it.
TurretPlan turret_plan(const std::string& name, float x = 0) {
    // X shifts the turret and its zone together. The zone is 3 wide, so it covers 1.5 to either
    // side of x.
    TurretPlan plan;
    plan.name = name;
    plan.position = {x, 0, 0};
    plan.zone_center = {x, 1, 4};
    plan.zone_size = {3, 2, 4};
    return plan;
}
// The middle of the default turret's zone and also the spot where trap_plan puts its trap, so one
// position serves both kinds of hazard.
const Vec3 kInTheZone{0, 0.9f, 4};

// The first case meets every condition for a shot. Each of the others changes just one of them, so
// a failure points at the condition that was ignored.
TEST(Turret, KillsOnlyAPlayerItCanSeeInItsZone) {
    struct Case {
        const char* name;
        Vec3 at;
        bool wall, hidden, ghost;
        bool fires;
    };
    const Case cases[] = {
        {"in the zone, in the open", kInTheZone, false, false, false, true},
        {"outside the zone", {0, 0.9f, 8}, false, false, false, false},
        {"behind a wall", kInTheZone, true, false, false, false},
        {"hidden", kInTheZone, false, true, false, false},
        {"in ghost mode", kInTheZone, false, false, true, false},
    };
    // Each case gets its own engine and store, so a death in one cannot show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HazardWard w;
        TurretParts t;
        w.ghost = c.ghost;
        w.place = [&](Scene& s) {
            t = place_turret(s, turret_plan("Turret_0"));
            // The wall fills z from 1.4 to 1.6, between the turret at 0 and the zone's near edge
            // at 2. It blocks the view without reaching into the zone.
            if (c.wall) build::solid_box(s, "Wall", {0, 1, 1.5f}, {3, 3, 0.2f}, build::plain({}));
        };
        w.load();
        // Set after load, since the hub exists only then; ghost mode goes through the store
        // instead and is set before it.
        w.hub->player_hid = c.hidden;
        w.put_player(c.at);
        w.seconds(0.5);
        EXPECT_EQ(w.store().GetInt("Death_ON"), c.fires ? 1 : 0);
        EXPECT_EQ(t.fire_effect->active_self(), c.fires);
        EXPECT_EQ(w.hub->block_all_control, c.fires);
        // A turret that fires aims at the camera, not the body; one that does not keeps its idle
        // target.
        EXPECT_EQ(t.turret->target, c.fires ? w.camera : t.idle_target);
    }
}

// Follows one death through time: the shot, the turn of the head, the 3 s wait, the ad and the
// reload. The load count is taken before the wait ends, so a reload that came too early would be
// caught.
TEST(Turret, ItsKillStartsTheLevelAgainAtTheRespawnPointAfterTheAd) {
    HazardWard w;
    TurretParts t;
    w.place = [&](Scene& s) { t = place_turret(s, turret_plan("Turret_0")); };
    w.load();
    // Still inside the zone, but seen from the origin about 22 degrees off the +Z axis (1.2
    // across, 3 ahead). The 2 degree check below can pass only if the head has really turned.
    w.put_player({1.2f, 0.9f, 3});  // off its rest aim
    w.seconds(0.3);
    ASSERT_EQ(w.store().GetInt("Death_ON"), 1);
    w.seconds(0.7);
    const Vec3 to_camera = w.camera->position() - t.head->position();
    EXPECT_LT(math::angle_between(t.head->forward(), to_camera), 2) << "it turns to him";
    const int loads = w.e->scene_loads();
    // Makes 3.6 s in all since he stepped in, so the 3 s are over and the ad should be on screen
    // with no reload yet.
    w.seconds(2.6);  // the 3 s death, then the video
    EXPECT_EQ(w.e->scene_loads(), loads) << "the ad plays before the reload";
    GameObject* ad = w.e->scene().find_any(AdOverlay::kCanvasName);
    EXPECT_TRUE(ad && ad->active_in_hierarchy());
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.e->scene_loads() == loads + 1; }, 8));
    // The reloaded scene needs a frame to start before the player's place and the cleared death
    // flag can be read.
    w.e->tick(kFrame);
    EXPECT_EQ(w.e->active_scene_index(), kLevel);
    // The reload ran build again, so this is the new body. The saved position is still kStart, so
    // only the turret respawn explains this spot.
    EXPECT_LT(glm::length(w.player->position() - kRespawn), 1e-3f);
    EXPECT_EQ(w.store().GetInt("Death_ON"), 0);
}

// The zones reach from -2.5 to 0.5 and from -0.5 to 2.5 in x, so a player at x 0 stands in both.
TEST(Turret, OnlyTheFirstOfSeveralTurretsFires) {
    HazardWard w;
    TurretParts a, b;
    w.place = [&](Scene& s) {
        a = place_turret(s, turret_plan("Turret_A", -1));
        b = place_turret(s, turret_plan("Turret_B", 1));
    };
    w.load();
    w.put_player(kInTheZone);
    w.seconds(0.5);
    // Both turrets must have noticed him, or a single shot would prove nothing. The sums below do
    // not say which of the two fires, only that exactly one does.
    ASSERT_TRUE(a.turret->player_on_trig && b.turret->player_on_trig);
    EXPECT_EQ(a.fire_effect->active_self() + b.fire_effect->active_self(), 1);
    EXPECT_EQ(a.turret->is_routine_running("Death_COR") + b.turret->is_routine_running("Death_COR"),
              1);
    for (const TurretParts* t : {&a, &b})
        EXPECT_FALSE(t->turret->is_routine_running("Vision_ray_COR")) << "both stop testing";
}

// ---- zones ----

// A trap whose zone is round the turrets' zone.
TrapPlan trap_plan(const std::string& name) {
    TrapPlan plan;
    plan.name = name;
    plan.position = {0, 0, 4};
    return plan;
}

TEST(HazardZones, CountBodiesNotColliders) {
    // What leaves while the player stays: a second collider of his own body, or another body.
    for (const bool own_collider : {true, false}) {
        // The enum only picks the hazard here: Anim stands for the turret, and the trap case is
        // built as an Obj trap.
        for (const trap_type_ENUM zone : {trap_type_ENUM::Anim, trap_type_ENUM::Obj}) {
            SCOPED_TRACE(std::string(own_collider ? "his second collider" : "another body") +
                         (zone == trap_type_ENUM::Anim ? ", turret" : ", trap"));
            HazardWard w;
            TurretParts t;
            TrapParts trap;
            w.place = [&](Scene& s) {
                if (zone == trap_type_ENUM::Anim)
                    t = place_turret(s, turret_plan("Turret_0"));
                else
                    trap = place_trap(s, trap_type_ENUM::Obj, trap_plan("Trap_0"));
            };
            w.load();
            Collider* leaver = nullptr;
            if (own_collider) {
                // Added to the player's own object, so the zone sees two colliders of one body.
                // Disabling this one must not count as the body leaving.
                auto& extra = w.player->add<SphereCollider>();
                extra.radius = 0.4f;
                leaver = &extra;
            } else {
                // A separate body on the player's layer, already standing in the zone before he
                // arrives. Its collider going away must not be taken for his.
                GameObject& crate = w.e->scene().create("Crate");
                crate.layer = physics_layers::kPlayer;
                crate.local_position = {0.3f, 0.5f, 4};
                crate.add<Rigidbody>().is_kinematic = true;
                leaver = &crate.add<BoxCollider>();
            }
            w.make_immortal();
            w.put_player(kInTheZone);
            w.seconds(0.1);
            // Asks whichever hazard was built whether it still thinks the zone is occupied: the
            // turret has a flag, the trap shows it by its running attack routine.
            auto held = [&] {
                return t.turret ? t.turret->player_on_trig
                                : trap.trap->is_routine_running("Obj_attack");
            };
            ASSERT_TRUE(held());
            leaver->set_enabled(false);
            w.seconds(0.1);
            EXPECT_TRUE(held()) << "the player is still inside";
            w.put_player(kStart);
            w.seconds(0.1);
            EXPECT_FALSE(held());
        }
    }
}

// ---- traps ----

TEST(Trap, SpikesThrustAtOnceAndStayOutWhenTheZoneIsLeftMidThrust) {
    // The thrust lasts half a second and the next follows 3 s after it ends, a cycle of about 3.5
    // s. The checks fall at about 0.1, 0.6 and 3.6 s, so he leaves during the second thrust.
    HazardWard w;
    TrapParts trap;
    w.place = [&](Scene& s) { trap = place_trap(s, trap_type_ENUM::Obj, trap_plan("Trap_0")); };
    w.load();
    w.make_immortal();
    w.hub->player_hid = true;  // traps do not care
    GameObject& spikes = *trap.weapon;
    w.put_player(kInTheZone);
    w.seconds(0.1);
    EXPECT_TRUE(spikes.active_self());
    w.seconds(0.5);
    EXPECT_FALSE(spikes.active_self()) << "half a second out";
    w.seconds(3);
    EXPECT_TRUE(spikes.active_self()) << "again 3 s later";
    w.put_player(kStart);
    // Longer than a whole cycle. Had the loop gone on, the spikes would have gone in, come out
    // near 7 s and been in again by now, so finding them out shows that it stopped.
    w.seconds(5);
    EXPECT_TRUE(spikes.active_self()) << "left as it was";
    EXPECT_EQ(trap.trap->bodies_inside(), 0);
}

TEST(Trap, ASawResumesItsLoopFromWhereItStopped) {
    HazardWard w;
    TrapParts trap;
    w.place = [&](Scene& s) {
        TrapPlan plan = trap_plan("Trap_saw");
        plan.zone_size = {4, 2.2f, 2};
        // Two points 3 m apart along x, visited in turn. next_point_ID is an index into this list,
        // so 1 means the saw is heading for the right-hand one.
        plan.points = {{-1.5f, 0.3f, 4}, {1.5f, 0.3f, 4}};
        trap = place_trap(s, trap_type_ENUM::WP_move, plan);
    };
    w.load();
    w.make_immortal();
    GameObject& saw = *trap.weapon;
    w.put_player(kInTheZone);
    w.seconds(0.1);
    ASSERT_TRUE(trap.trap->wp_move_ON);
    EXPECT_TRUE(trap.effect->active_self());
    w.seconds(1.4);  // reaches the first point, then heads for the second
    EXPECT_EQ(trap.trap->next_point_ID, 1);
    w.put_player(kStart);
    // One frame is enough for the zone to notice that he left. The position is taken after it, so
    // the exact comparison a second later allows no drift at all.
    w.seconds(kFrame);
    const Vec3 stopped = saw.position();
    w.seconds(1);
    EXPECT_EQ(saw.position(), stopped) << "leaving stops it at once";
    EXPECT_FALSE(trap.trap->wp_move_ON);
    EXPECT_FALSE(trap.effect->active_self());
    w.put_player(kInTheZone);
    w.seconds(0.5);
    EXPECT_EQ(trap.trap->next_point_ID, 1);
    // The saw covers half a metre in half a second towards +x. Starting the loop over would have
    // sent it back towards -x.
    EXPECT_NEAR(saw.position().x, stopped.x + 0.5f, 0.05f) << "on from where it stood";
}

// Tries both ways to start the saw, by entering the zone and by setting its flag directly. Each
// must end with the flag off and the same log line.
TEST(Trap, ASawWithoutPointsIsRefusedWithALogLine) {
    HazardWard w;
    TrapParts trap;
    w.place = [&](Scene& s) {
        trap = place_trap(s, trap_type_ENUM::WP_move, trap_plan("Trap_saw"));
    };
    w.load();
    const std::string refusal =
        "Trap Trap_saw has no weapon or no points to travel; it does not move";
    w.make_immortal();  // the saw stays where it was built, on him
    w.put_player(kInTheZone);
    w.seconds(0.5);
    EXPECT_FALSE(trap.trap->wp_move_ON);
    EXPECT_FALSE(trap.effect->active_self());
    EXPECT_TRUE(w.e->log().has_message(refusal));
    // Emptied so that the second check can be met only by a new message.
    w.e->log().clear();
    trap.trap->wp_move_ON = true;  // as the console might
    w.seconds(0.1);
    EXPECT_FALSE(trap.trap->wp_move_ON);
    EXPECT_TRUE(w.e->log().has_message(refusal));
}

// Unlike a turret's kill, this one ends in scene 0 with no ad in between.
TEST(Trap, TheBladeKillsOnceThroughTheDeathVolumeAndTheTrapStops) {
    HazardWard w;
    TrapParts trap;
    w.place = [&](Scene& s) {
        trap = place_trap(s, trap_type_ENUM::Anim, trap_plan("Trap_blade"));
        // A level with robots configures their layers after its traps.
        configure_robot_layers(s.engine().physics());
    };
    w.load();
    w.put_player(kInTheZone);
    // The moment of the hit depends on the swing, so the test waits for the hub to block control
    // instead of for a fixed time.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.hub->block_all_control; }, 2))
        << "the swing hits";
    EXPECT_FALSE(trap.trap->enabled());
    EXPECT_FALSE(trap.trap->is_routine_running("Anim_attack"));
    EXPECT_FALSE(trap.weapon->get<Collider>()->enabled()) << "it kills once";
    const int loads = w.e->scene_loads();
    // Just past the 3 s the death takes. The ward is gone after this, so its pointers must not be
    // used any more.
    w.seconds(3.1);
    EXPECT_EQ(w.e->scene_loads(), loads + 1);
    EXPECT_EQ(w.e->active_scene_index(), 0);
}

// ---- lasers ----

TEST(Lazer, TheBeamIsTheHitDistanceTimesItsFactorInItsOwnCoordinates) {
    HazardWard w;
    LaserParts laser;
    GameObject* wall = nullptr;
    w.place = [&](Scene& s) {
        laser = place_laser(s, {"Lazer_0", {10, 1, 0}, {0, 0, 0}});
        // The near face is at 2.6 - 0.1 = 2.5, which is the hit distance for a beam starting at z
        // 0.
        wall = &build::solid_box(s, "Wall", {10, 1, 2.6f}, {2, 2, 0.2f}, build::plain({}));
    };
    w.load();
    w.seconds(0.1);
    ASSERT_EQ(laser.line->points.size(), 2u);
    // The point is in the line object's own coordinates: 2.5 times the factor 4 gives 10. The next
    // check turns it back to world space, where the object's scale brings it to 2.5 again.
    EXPECT_NEAR(laser.line->points[1].z, 2.5f * 4, 1e-3f);
    EXPECT_NEAR(laser.line->object().transform_point(laser.line->points[1]).z, 2.5f, 1e-3f)
        << "it ends on the wall";
    wall->SetActive(false);
    w.seconds(0.1);
    // With the wall gone the hit is empty but the line keeps its last end point, so the drawn
    // length alone does not tell whether something is being hit.
    EXPECT_NEAR(laser.line->points[1].z, 2.5f * 4, 1e-3f) << "nothing in reach: unchanged";
    EXPECT_FALSE(laser.lazer->hit.has_value());
}

}  // namespace
}  // namespace hh
