#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/interaction/Elevator.h"
#include "game/interaction/Elevator_button.h"
#include "game/interaction/Elevator_doors.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Grandfather.h"
#include "grandfather_ward.h"
#include "scenes/elevator_props.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::quiet_config;
using testing::run_seconds;
using testing::run_until;

// 0.9 is half the height of the player's 1.8 capsule, so a player centred here stands on the cabin
// floor.
const Vec3 kCabinMiddle = kElevatorCabinPose.floor_centre + Vec3{0, 0.9f, 0};
const Vec3 kOutside = kElevatorCabinPose.floor_centre + Vec3{0, 0.9f, 5};

// A floor with a cabin, a kinematic player with a second, trigger collider on its body, the
// shop and the in-game menu. Scenes 1 and 2 are both such floors, their cabins leading to each
// other, so a ride can be followed into the next scene.
struct CabinWorld {
    std::unique_ptr<Engine> e;

    // The position has to be in the store before the scene loads, since the player is placed from
    // it. The closing 0.1 s lets the cabin notice who is inside, and it counts toward the times
    // the tests add up.
    explicit CabinWorld(const Vec3& saved_player_at) {
        e = std::make_unique<Engine>(quiet_config());
        e->register_scene(0, "Menu", [](Scene& s) { s.create("Menu_room"); });
        e->register_scene(1, "Upper", [](Scene& s) { build(s, 2); });
        e->register_scene(2, "Lower", [](Scene& s) { build(s, 1); });
        prepare_saved_state(*e);
        SaveStore& st = e->store();
        st.SetInt("Start_hint_in_house", 1);
        st.SetFloat("Player_pos_X", saved_player_at.x);
        st.SetFloat("Player_pos_Y", saved_player_at.y);
        st.SetFloat("Player_pos_Z", saved_player_at.z);
        e->load_scene_now(2);
        run_seconds(*e, 0.1);
    }

    static void build(Scene& s, int next_scene) {
        build::solid_box(s, "Floor", {16, -0.7f, -7}, {40, 1, 40},
                         build::plain({0.5f, 0.5f, 0.5f, 1}));
        place_elevator_cabin(s, kElevatorCabinPose, next_scene);
        GameObject& p = s.create("Player");
        p.tag = "Player";
        p.layer = testing::kLayers.player;
        p.add<Rigidbody>().is_kinematic = true;
        auto& capsule = p.add<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        // A second collider on the same body, so that entering or leaving the cabin involves two
        // colliders for one player.
        auto& reach = p.add<SphereCollider>();
        reach.is_trigger = true;
        reach.radius = 0.6f;
        p.add<PLAYER>();
        build_ingame_menu_canvas(s, build_shop_canvas(s));
    }

    Scene& scene() { return e->scene(); }
    Elevator& elevator() { return *scene().find("Elevator")->get<Elevator>(); }
    GameObject& player() { return *scene().find_with_tag("Player"); }
    PLAYER& hub() { return *player().get<PLAYER>(); }
    // Looked up with find_any because the blocker is inactive while the doors are open and must
    // still be found.
    bool blocked() { return scene().find_any("Elevator_door_blocker")->active_self(); }
    const std::string& doors_state() { return elevator().door_animator->current_state(0); }
    void press() { scene().find("Elevator_button")->get<Elevator_button>()->Button_function(); }
    // Presence follows from physics contacts, so it is only up to date after the short run that
    // comes with the move.
    void put_player(const Vec3& at) {
        player().set_position(at);
        run_seconds(*e, 0.1);
    }
};

// ---- the ride ----

TEST(ElevatorRide, DoorsShutAtThePressTheShellMovesFromTwoToTwelveAndTheSaveComesBeforeTheLoad) {
    CabinWorld w(kCabinMiddle);
    // With the 0.1 s of the constructor this goes past the opening of the arrival doors, so the
    // press finds them open.
    run_seconds(*w.e, 3.1);
    ASSERT_FALSE(w.blocked());
    const Vec3 shell_before = w.elevator().outer_walls->position();

    w.press();
    EXPECT_TRUE(w.blocked());
    EXPECT_FALSE(w.scene().find_any("Elevator_button")->active_self());
    // The blocker and the button change inside the press itself, while the doors' animation state
    // is read after one frame.
    w.e->tick(kFrame);
    EXPECT_EQ(w.doors_state(), Elevator_doors::kClosingState);

    // The waits add up from the press: about 1.9 s is before the start at 2, 2.1 after it, 11.9
    // before the stop at 12, and 12.1 after it.
    run_seconds(*w.e, 1.9);
    EXPECT_FALSE(w.elevator().move_ON);
    run_seconds(*w.e, 0.2);
    EXPECT_TRUE(w.elevator().move_ON);
    EXPECT_TRUE(w.elevator().move_sound->isPlaying());
    run_seconds(*w.e, 9.8);
    EXPECT_TRUE(w.elevator().move_ON);
    run_seconds(*w.e, 0.2);
    EXPECT_FALSE(w.elevator().move_ON);
    // Going up to scene 1, the shell went down by speed x ride.
    const float fallen = shell_before.y - w.elevator().outer_walls->position().y;
    // A speed of 2 for the 10 s between start and stop.
    EXPECT_NEAR(fallen, 2 * 10, 0.1f);

    // Read before the load, because player() looks in the active scene and would find another
    // player afterwards.
    const Vec3 in_cabin = w.player().position();
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.e->active_scene_index() == 1; }, 3.2));
    // The 0.1 s of the constructor, the 3.1 s waited for the doors and the 15 s ride make 18.2.
    EXPECT_NEAR(w.e->time().time, 0.1 + 3.1 + 15, 0.05);
    // Scene 1 is built but not started: what it reads was saved by the ride, in the cabin.
    SaveStore& s = w.e->store();
    EXPECT_EQ(s.GetInt("last_loaded_level"), 2);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_X"), in_cabin.x);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_Z"), in_cabin.z);
}

TEST(ElevatorRide, ASecondPressOrTheLKeyDuringTheRideStartsNoSecondRide) {
    CabinWorld w(kCabinMiddle);
    run_seconds(*w.e, 3.1);
    const int loads_before = w.e->scene_loads();
    const double pressed_at = w.e->time().time;
    w.press();
    w.e->input().key_tap(Key::L);  // in the same frame as the press
    w.e->tick(kFrame);
    // Counted after the press has made its own sound, so any increase later on would come from a
    // second ride.
    const int door_sounds = w.elevator().door_sound->play_count();
    run_seconds(*w.e, 5);
    // Calls the elevator directly, because the first press has switched the button object off.
    w.elevator().Elevator_button();
    w.e->input().key_tap(Key::L);
    w.e->tick(kFrame);
    EXPECT_EQ(w.elevator().door_sound->play_count(), door_sounds);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.e->scene_loads() > loads_before; }, 20));
    // A ride started over by the second press at 5 s would arrive at about 20 s, not 15.
    EXPECT_NEAR(w.e->time().time - pressed_at, 15, 0.05);
    EXPECT_EQ(w.e->scene_loads(), loads_before + 1);
    EXPECT_EQ(w.e->active_scene_index(), 1);
    // The ride of the scene left behind is gone with it: nothing else loads.
    run_seconds(*w.e, 16);
    // 16 s is longer than a whole ride, so a ride left over from the old scene would have loaded
    // something by now.
    EXPECT_EQ(w.e->scene_loads(), loads_before + 1);
}

TEST(ElevatorRide, AnLBeforeTheArrivalDoorsOpenKeepsThemShut) {
    CabinWorld w(kCabinMiddle);
    w.e->input().key_tap(Key::L);
    // Runs past the 3 s at which the doors would have opened had the ride not begun first.
    run_seconds(*w.e, 4);
    EXPECT_TRUE(w.elevator().ride_started());
    EXPECT_TRUE(w.blocked());
    EXPECT_NE(w.doors_state(), Elevator_doors::kOpenedState);
}

// ---- arrival and presence ----

TEST(ElevatorArrival, OpensWithItsSoundAroundAPlayerInsideAndSilentlyOtherwise) {
    for (const bool inside : {true, false}) {
        CabinWorld w(inside ? kCabinMiddle : kOutside);
        EXPECT_EQ(w.hub().player_in_elevator, inside);
        // Counting the constructor's 0.1 s, this stops at 2.9 s and the next wait at 3.2 s, one on
        // each side of the opening.
        run_seconds(*w.e, 2.8);
        EXPECT_TRUE(w.blocked());
        run_seconds(*w.e, 0.3);
        EXPECT_FALSE(w.blocked());
        EXPECT_EQ(w.elevator().door_sound->play_count(), inside ? 1 : 0);
        // The way is free before the doors have finished sliding, so the opened state is expected
        // only after the slide time.
        run_seconds(*w.e, Elevator_doors::kSlideSeconds);
        EXPECT_EQ(w.doors_state(), Elevator_doors::kOpenedState);
    }
}

TEST(ElevatorPresence, IsCountedOncePerBodyAndOnlyForThePlayer) {
    CabinWorld w(kCabinMiddle);
    ASSERT_TRUE(w.hub().player_in_elevator);
    // One of the body's two colliders leaves: the body is still in the cabin.
    w.player().get<SphereCollider>()->set_enabled(false);
    run_seconds(*w.e, 0.1);
    EXPECT_TRUE(w.hub().player_in_elevator);
    // Both colliders are back before the player leaves, so leaving must clear the presence for
    // both at once and not leave one counted.
    w.player().get<SphereCollider>()->set_enabled(true);
    run_seconds(*w.e, 0.1);
    w.put_player(kOutside);
    EXPECT_FALSE(w.hub().player_in_elevator);

    // Something else riding in does not put the player there.
    GameObject& crate = w.scene().create("Crate");
    crate.local_position = kCabinMiddle;
    // The crate has a body and a collider of its own like the player, so what keeps it from
    // counting is that it is not the player.
    crate.add<Rigidbody>().is_kinematic = true;
    crate.add<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    run_seconds(*w.e, 0.1);
    EXPECT_FALSE(w.hub().player_in_elevator);
    w.put_player(kCabinMiddle);
    EXPECT_TRUE(w.hub().player_in_elevator);
}

TEST(ElevatorArrival, BothCabinsStandAtOnePoseSoTheRideArrivesWhereItLeft) {
    // Off the middle on purpose: an arrival that put the player at the cabin's centre would fail
    // the position check below.
    CabinWorld w(kCabinMiddle + Vec3{0.4f, 0, 0.3f});
    // The world starts in scene 2, so the first ride goes to 1 and the second comes back to 2.
    for (const int expected_scene : {1, 2}) {
        run_seconds(*w.e, 3.1);
        const Vec3 left_at = w.player().position();
        const Vec3 cabin_here = w.scene().find("Elevator")->position();
        w.press();
        ASSERT_TRUE(run_until(
            *w.e, [&] { return w.e->active_scene_index() == expected_scene; }, 16));
        run_seconds(*w.e, 0.2);
        EXPECT_NEAR(glm::length(w.scene().find("Elevator")->position() - cabin_here), 0, 1e-5f);
        EXPECT_NEAR(glm::length(w.player().position() - left_at), 0, 1e-4f);
        EXPECT_TRUE(w.hub().player_in_elevator);
    }
}

// ---- the grandfather ----

struct WardWithCabin : testing::WardEngine {
    explicit WardWithCabin(const Vec3& player_at) {
        plan.player_at = player_at;
        // Where he is expected to stand when the player does not arrive by elevator.
        plan.saved_at = Vec3{3, 0, -5};
        plan.extra = [](Scene& s) {
            ElevatorCabin cabin = place_elevator_cabin(s, kElevatorCabinPose, 0);
            cabin.elevator->move_time = 100;  // the scene stays while the test looks
        };
    }
    Elevator& elevator() const { return *e->scene().find("Elevator")->get<Elevator>(); }
};

// Height is left out, and x and z must each be within 0.05 of the same point.
bool at_an_arrival_point(const Vec3& at) {
    for (const Vec3& p : Grandfather::kElevatorArrivalPoints)
        if (std::abs(at.x - p.x) < 0.05f && std::abs(at.z - p.z) < 0.05f) return true;
    return false;
}

TEST(ElevatorAndGrandfather, APlayerArrivingInTheCabinSendsHimToAnArrivalPoint) {
    for (const bool in_cabin : {true, false}) {
        WardWithCabin w(in_cabin ? kCabinMiddle : kOutside);
        w.load();
        run_seconds(*w.e, 0.1);
        EXPECT_EQ(at_an_arrival_point(w.gf().object().position()), in_cabin);
        if (!in_cabin) {
            EXPECT_NEAR(glm::length(w.gf().object().position() - Vec3{3, 0, -5}), 0, 0.05f);
        }
    }
}

TEST(ElevatorAndGrandfather, ThePressFreezesHimLookingAroundAndAPendingWakeUpDoesNotFreeHim) {
    // Each reason has its own wake-up delay, so both are tried.
    for (const char* off : {"beans_farting", "pistol_water"}) {
        WardWithCabin w(kOutside);
        w.load();
        run_seconds(*w.e, 0.5);
        w.gf().Grandfather_OFF(off);
        // Short enough that his wake-up is still to come when the elevator is called.
        run_seconds(*w.e, 1);
        w.elevator().Elevator_button();
        EXPECT_FALSE(w.gf().grandfather_ON) << off;
        EXPECT_TRUE(w.gf().agent->isStopped) << off;
        // No frame runs between the press and this check, so the trigger may still be waiting for
        // the animator to take it up.
        EXPECT_TRUE(w.gf().mob_animator->trigger_pending("Look_around") ||
                    w.gf().Current_state_is("Look_around"))
            << off;
        run_seconds(*w.e, 20);  // past both of his wake-up delays
        // The cabin's move time of 100 s keeps the scene loaded through the wait, so this still
        // looks at the same grandfather.
        EXPECT_FALSE(w.gf().grandfather_ON) << off;
        EXPECT_TRUE(w.gf().agent->isStopped) << off;
    }
}

}  // namespace
}  // namespace hh
