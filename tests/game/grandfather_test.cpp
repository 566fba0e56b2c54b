#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio.h"
#include "engine/nav/navigation.h"
#include "engine/physics/joint.h"
#include "engine/save/save_store.h"
#include "game/pursuers/Mob_doors_TRIG.h"
#include "game/pursuers/Mob_step_sound.h"
#include "game/pursuers/Mob_vision_TRIG.h"
#include "grandfather_ward.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"

namespace hh {
namespace {

using testing::kChase;
using testing::kFrame;
using testing::run_seconds;
using testing::run_until;
using testing::WardEngine;

// Name of the object he is sent to when he has a place to check rather than a player in view;
// compared with target_name() throughout.
const std::string kMarker = "Player_last_point_TRIG";

// ---- sight and hearing ----

struct SightCase {
    // The flags below are given in the order cage_open, hidden, ghost, wall, then the expected
    // result. Each failing case changes one flag from the first row, so a failure points at a
    // single condition.
    const char* name;
    bool cage_open, hidden, ghost, wall;
    bool chases;
};

TEST(GrandfatherSenses, SeesAPlayerInViewOnlyWhenOutOfTheCageUnhiddenAndNotAGhost) {
    const SightCase cases[] = {
        {"in view", true, false, false, false, true},
        {"the cage is shut", false, false, false, false, false},
        {"hidden", true, true, false, false, false},
        {"ghost mode", true, false, true, false, false},
        {"behind a wall", true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WardEngine w;
        w.plan.cage_open = c.cage_open;
        w.plan.ghost = c.ghost;
        w.plan.player_at = {0, 0.9f, 7};
        // The wall stands at z 3.5, between him and the player at z 7, and is 8 wide and 3 high so
        // that no line of sight passes round it.
        if (c.wall) w.plan.walls.push_back({{0, 1.5f, 3.5f}, {8, 3, 0.3f}});
        w.load();
        // Hiding is a live flag on the hub, so it is set after load, whereas the cage and ghost
        // mode are part of the plan.
        w.w.hub->player_hid = c.hidden;
        run_seconds(*w.e, 0.5);
        Grandfather& g = w.gf();
        // Being inside the sight volume is separate from being seen: a wall, a shut cage or a
        // hiding place leaves this flag true and stops only the chase. Ghost mode keeps even the
        // flag false.
        EXPECT_EQ(g.player_on_vision_TRIG, !c.ghost);
        EXPECT_EQ(g.sees_player_ID, c.chases ? 2 : 0);
        EXPECT_EQ(g.target == w.w.player, c.chases);
        if (c.chases) {
            EXPECT_FLOAT_EQ(g.agent->speed, g.chase_speed);
            EXPECT_EQ(g.mob_animator->current_state(0), kChase);
        }
    }
}

struct HearingCase {
    const char* name;
    bool walking, crouching, ghost, cage_open;
    bool heard;
    bool control_taken = false;  // a hiding place, a panel or a capture took it mid-step
};

TEST(GrandfatherSenses, HearsOnlyAnUprightWalkingPlayerAndFollowsEachStep) {
    const HearingCase cases[] = {
        {"walking", true, false, false, true, true},
        {"standing still", false, false, false, true, false},
        {"crouching", true, true, false, true, false},
        {"ghost mode", true, false, true, true, false},
        {"walking while locked in the cage", true, false, false, false, true},
        {"the stick held while control is taken", true, false, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WardEngine w;
        w.plan.cage_open = c.cage_open;
        w.plan.ghost = c.ghost;
        w.plan.player_at = {0, 0.9f, -3};  // behind him: heard, not seen
        w.load();
        w.w.crouch->crouch_ON = c.crouching;
        w.e->tick(Time::kFixedDelta);  // the player enters his hearing
        w.w.body->move_ON = c.walking;
        if (c.control_taken) w.w.hub->Block_all_control();
        const Vec3 step = c.walking ? Vec3{0.02f, 0, 0} : Vec3{0, 0, 0};
        for (int i = 0; i < 10; ++i) {
            w.w.put_player(w.w.player->position() + step);
            w.e->tick(Time::kFixedDelta);
            if (c.heard) {
                // The marker is on the player after every physics step.
                EXPECT_EQ(w.w.course.marker->position(), w.w.player->position());
            }
        }
        EXPECT_EQ(w.gf().sees_player_ID, c.heard ? 1 : 0);
        EXPECT_EQ(w.w.target_name() == kMarker, c.heard);
    }
}

// Footsteps send an unaware or investigating grandfather to the marker; one who already chases
// keeps after the player himself, step after step.
TEST(GrandfatherSenses, FootstepsDoNotTurnAChaseIntoASearch) {
    WardEngine w;
    w.plan.player_at = {0, 0.9f, 3};  // in front of him: seen, and within his hearing
    w.load();
    Grandfather& g = w.gf();
    g.chase_speed = 0;  // he stays where he is
    run_seconds(*w.e, 0.3);
    ASSERT_EQ(g.sees_player_ID, 2);
    w.w.body->move_ON = true;
    for (int i = 0; i < 30; ++i) {
        w.w.put_player(w.w.player->position() + Vec3{0.01f, 0, 0});
        w.e->tick(Time::kFixedDelta);
        ASSERT_EQ(g.sees_player_ID, 2) << "step " << i;
        ASSERT_EQ(g.target, w.w.player) << "step " << i;
    }
}

TEST(GrandfatherSenses, LosingSightSendsHimToWhereThePlayerLeftHisView) {
    WardEngine w;
    w.plan.player_at = {0, 0.9f, 7};
    w.load();
    // With no chase speed the sight volume does not follow the player, so the jump below is
    // certain to leave it.
    w.gf().chase_speed = 0;  // he stays where he is
    run_seconds(*w.e, 0.3);
    ASSERT_EQ(w.gf().sees_player_ID, 2);
    w.w.put_player({9, 0.9f, 7});  // out of the sight volume to his right
    run_seconds(*w.e, 0.1);
    EXPECT_FALSE(w.gf().player_on_vision_TRIG);
    EXPECT_EQ(w.gf().sees_player_ID, 1);
    EXPECT_EQ(w.w.target_name(), kMarker);
    // The marker takes the position the player has on leaving the volume, which after the jump is
    // the new place and not the last one inside.
    EXPECT_EQ(w.w.course.marker->position(), (Vec3{9, 0.9f, 7}));
}

TEST(GrandfatherSenses, FacesThePlayerAboutTheVerticalOnlyWhenAsked) {
    WardEngine w;
    // The player is equally far along x and z, which makes the turn 45 degrees. The height of 3
    // would tilt a plain look-at, so the zero x and z angles below show that height is left out.
    w.plan.player_at = {5, 3, 5};
    // A shut cage keeps sight from starting a chase, so the turn can come only from
    // look_on_player.
    w.plan.cage_open = false;
    w.load();
    w.gf().look_on_player = true;
    w.e->tick(kFrame);
    const Vec3 angles = w.gf().object().euler_angles();
    EXPECT_NEAR(angles.y, 45, 0.5f);
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
}

// ---- patrol ----

TEST(GrandfatherPatrol, PausesOnlyAtTheWaypointHeHeadsForThenLeavesItsGroup) {
    WardEngine w;
    w.plan.delay_on_WP = true;
    // WP_on_the_way lies on the straight line to WP_goal, so he crosses it while heading
    // elsewhere. WP_goal_twin shares group 1 with the goal and must be passed over when the next
    // target is chosen.
    w.plan.waypoints = {{"WP_on_the_way", {0, 0, 1.5f}, 0},
                        {"WP_goal", {0, 0, 3.5f}, 1},
                        {"WP_goal_twin", {4, 0, 3.5f}, 1},
                        {"WP_back", {0, 0, -3}, 2}};
    w.plan.start_wp = "WP_goal";
    w.load();
    Grandfather& g = w.gf();
    GameObject& legs = *g.hips_TR->find_path("Leg_L");
    const Quat stride_before = legs.local_rotation;
    // Past z 2 he has gone beyond the waypoint at 1.5 but has not yet reached the goal at 3.5.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.object().position().z > 2.0f; }, 10));
    EXPECT_NE(legs.local_rotation, stride_before);  // the rig walks
    EXPECT_FLOAT_EQ(g.agent->speed, g.walk_speed);  // the waypoint on the way is ignored
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.agent->speed == 0; }, 5));
    EXPECT_EQ(w.w.target_name(), "WP_goal");
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Look_around");
    // Stops just short of the shortest pause of 4 s. The wait of up to 4.2 s that follows reaches
    // about 8.1 s in total, just past the longest pause of 8 s.
    run_seconds(*w.e, 3.9);
    EXPECT_EQ(g.agent->speed, 0);  // the pause lasts 4 to 8 s
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.agent->speed > 0; }, 4.2));
    // Leaving group 1 rules out both WP_goal and its twin, so just groups 0 and 2 remain, and
    // either may be drawn.
    EXPECT_TRUE(w.w.target_name() == "WP_on_the_way" || w.w.target_name() == "WP_back")
        << w.w.target_name();
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Walk");
}

TEST(GrandfatherPatrol, WithoutPausesGoesOnAtOnceAndNeverToTheSameGroupOrALockedDoor) {
    WardEngine w;
    w.plan.waypoints = {{"A", {3, 0, 3}, 0},
                        {"B", {-3, 0, 3}, 1},
                        {"C", {-3, 0, -3}, 1},
                        {"D", {3, 0, -3}, 2},
                        {"Behind_locked_door", {0, 0, -1}, 3}};
    w.plan.doors = {{"Door_locked", {0, 1, -8}, false, true, "Behind_locked_door"}};
    w.load();
    Grandfather& g = w.gf();
    auto group_of = [&](const GameObject* wp) { return wp->get<Waypoint_TRIG>()->wp_number; };
    // Starts with the target chosen at load; later entries are added only when the target changes,
    // so neighbours in the list are real moves from one waypoint to the next.
    std::vector<const GameObject*> visited{g.target};
    for (double t = 0; t < 60; t += kFrame) {
        w.e->tick(kFrame);
        // With delay_on_WP not set he may not stand still on any frame, including the one on which
        // he changes target.
        ASSERT_GT(g.agent->speed, 0);
        if (g.target != visited.back()) visited.push_back(g.target);
    }
    ASSERT_GE(visited.size(), 6u);
    for (size_t i = 1; i < visited.size(); ++i) {
        EXPECT_NE(group_of(visited[i]), group_of(visited[i - 1]));
        EXPECT_NE(visited[i]->name, "Behind_locked_door");
    }
    // Nor at random.
    std::set<std::string> drawn;
    // Walking for a minute samples few choices, so the choice is also called directly. With 200
    // draws, missing one of the four open waypoints by chance is practically impossible, and
    // equality also proves that the locked one is not drawn.
    for (int i = 0; i < 200; ++i) {
        g.Set_next_available_WP();
        drawn.insert(w.w.target_name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B", "C", "D"}));
    // Once unlocked, the door lets him through.
    w.w.door("Door_locked").canBeOpenedNow = true;
    // The set keeps its earlier names; what matters is that the new one appears. The door state is
    // read at each choice, so unlocking needs no rebuild of the waypoints.
    for (int i = 0; i < 200; ++i) {
        g.Set_next_available_WP();
        drawn.insert(w.w.target_name());
    }
    EXPECT_TRUE(drawn.count("Behind_locked_door"));
}

// However a pause at a waypoint ends, his speed comes back with its end: heard while he waits,
// he walks to the sound at the speed he had, and the pause's own end later leaves him to it.
TEST(GrandfatherPatrol, HeardDuringAPauseHeWalksToTheSoundThenSeenHeChases) {
    WardEngine w;
    w.plan.delay_on_WP = true;
    w.plan.waypoints = {{"WP_A", {0, 0, 2}, 0}, {"WP_B", {0, 0, -6}, 1}};
    w.plan.start_wp = "WP_A";
    w.load();
    Grandfather& g = w.gf();
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.agent->speed == 0; }, 6));
    w.w.put_player({0, 0.9f, -1.5f});  // behind him
    w.w.walk_player(*w.e, {0.01f, 0, 0}, 5);
    w.w.body->move_ON = false;
    ASSERT_EQ(g.sees_player_ID, 1);
    EXPECT_FLOAT_EQ(g.agent->speed, g.walk_speed);
    w.w.put_player({20, 0.9f, -20});  // gone, out of his sight
    const Vec3 sound = w.w.course.marker->position();
    auto gap = [&] {
        Vec3 d = g.object().position() - sound;
        d.y = 0;
        return glm::length(d);
    };
    const float heard_from = gap();
    run_seconds(*w.e, 1.5);
    EXPECT_LT(gap(), heard_from - 0.5f);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.sees_player_ID == 0; }, 10));
    // At the sound he looks around; the old pause's end does not cut that short.
    EXPECT_EQ(g.agent->speed, 0);
    for (double t = 0; t < 3.9; t += kFrame) {
        w.e->tick(kFrame);
        ASSERT_EQ(g.agent->speed, 0) << "at " << t << " s";
        ASSERT_EQ(w.w.target_name(), kMarker) << "at " << t << " s";
    }
    w.w.put_player(g.object().position() + g.object().forward() * 4.0f + Vec3{0, 0.9f, 0});
    run_seconds(*w.e, 0.3);
    EXPECT_EQ(g.sees_player_ID, 2);
    EXPECT_FLOAT_EQ(g.agent->speed, g.chase_speed);
}

TEST(GrandfatherPatrol, AfterLookingAroundAtTheMarkerGoesToTheNearestOpenWaypoint) {
    WardEngine w;
    // Measured from about (0, -2.5), where the player was heard, Near_locked is 0.5 away, Near
    // about 3.2 and Far about 13. The closest one is behind a locked door, so Near has to win.
    w.plan.waypoints = {
        {"Far", {8, 0, 8}, 0}, {"Near_locked", {0, 0, -3}, 1}, {"Near", {-2, 0, -5}, 2}};
    w.plan.doors = {{"Door_locked", {0, 1, -9}, false, true, "Near_locked"}};
    w.plan.player_at = {0, 0.9f, -2.5f};
    w.load();
    Grandfather& g = w.gf();
    // Slow but not zero: he may see or hear the player without closing in, and the distances to
    // the waypoints stay as planned.
    g.chase_speed = 0.02f;  // a chase that does not reach the player
    g.target = nullptr;
    w.w.walk_player(*w.e, {0.01f, 0, 0}, 3);
    w.w.body->move_ON = false;
    w.w.put_player({0, 0.9f, 30});  // gone
    // Zero speed marks his arrival at the marker. Arriving also drops the state to 0, so while he
    // looks around he counts as unaware.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.agent->speed == 0; }, 8));
    EXPECT_EQ(g.sees_player_ID, 0);
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Look_around");
    // The player shows up in front of him while he looks around: he chases.
    const Vec3 ahead = g.object().position() + g.object().forward() * 5.0f + Vec3{0, 0.9f, 0};
    w.w.put_player(ahead);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.sees_player_ID == 2; }, 0.3));
    // When the look-around time runs out he is sent to the nearest open waypoint, unaware,
    // and the next sight test finds the player again.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.sees_player_ID == 0; }, 8.5));
    EXPECT_EQ(w.w.target_name(), "Near");
    EXPECT_FLOAT_EQ(g.agent->speed, g.walk_speed);
    // The state of 0 lasts only until the next sight test, since the player is still in front of
    // him; hence the short limit of 0.12 s.
    EXPECT_TRUE(run_until(
        *w.e, [&] { return g.sees_player_ID == 2; }, 0.12));
}

TEST(GrandfatherPatrol, WithNoOpenWaypointTheTargetStays) {
    WardEngine w;
    // The single waypoint is behind a locked door, so there is no target from the start, and
    // asking again must leave it null without failing.
    w.plan.waypoints = {{"Locked", {0, 0, 4}, 0}};
    w.plan.doors = {{"Door_locked", {0, 1, -8}, false, true, "Locked"}};
    w.load();
    EXPECT_EQ(w.gf().target, nullptr);
    w.gf().Set_next_available_WP();
    EXPECT_EQ(w.gf().target, nullptr);
}

// ---- coins ----

TEST(GrandfatherCoins, EachBounceRetargetsHimAndTheCoinGoesWhenHeReachesIt) {
    WardEngine w;
    w.plan.waypoints = {{"Home", {6, 0, -6}, 0}};
    w.load();
    Grandfather& g = w.gf();
    Player_last_point_TRIG& marker = w.w.marker();
    // Read before any coin lands, because a coin enlarges the live collider and the original size
    // is needed for the comparisons below.
    const float radius = marker.start_collider_radius;
    GameObject& first = w.e->scene().create("Coin_bounce_1");
    first.local_position = {2, 0.05f, 2};
    GameObject& coin = w.e->scene().create("Coin_bounce_2");
    coin.local_position = {0, 0.05f, 4};
    g.Go_to_coin_point(&first);
    // The second call comes before he has reached the first coin: it replaces that target, moves
    // the marker and must start again from the original radius. Tripling the current radius
    // instead would give 9 times.
    g.Go_to_coin_point(&coin);
    EXPECT_EQ(g.current_coin_point, &coin);
    EXPECT_EQ(w.w.target_name(), kMarker);
    EXPECT_EQ(g.sees_player_ID, 1);
    EXPECT_EQ(w.w.course.marker->position(), coin.position());
    EXPECT_FLOAT_EQ(marker.cap_collider->radius, 3 * radius);  // not nine times
    ASSERT_TRUE(run_until(
        *w.e, [&] { return g.current_coin_point == nullptr; }, 10));
    // He stopped about three marker radii from the coin, and the coin is gone.
    EXPECT_LT(glm::length(g.object().position() - Vec3{0, 0, 4}), 3 * radius + 0.4f);
    EXPECT_EQ(g.agent->speed, 0);
    // The coin is gone from the scene only after a further tick. The first one stays, since
    // reaching the marker removes just the current coin point.
    w.e->tick(kFrame);
    EXPECT_EQ(w.e->scene().find("Coin_bounce_2"), nullptr);
    EXPECT_NE(w.e->scene().find("Coin_bounce_1"), nullptr);
    // The look-around ends with the marker back at its own size.
    run_seconds(*w.e, 8.1);
    EXPECT_FLOAT_EQ(marker.cap_collider->radius, radius);
    EXPECT_EQ(w.w.target_name(), "Home");
}

TEST(GrandfatherCoins, AThrownCoinLuresHimUnlessTheCageIsShut) {
    for (bool cage_open : {true, false}) {
        SCOPED_TRACE(cage_open ? "cage open" : "cage shut");
        WardEngine w;
        w.plan.cage_open = cage_open;
        w.load();
        GameObject& coin =
            w.e->scene().instantiate(props::thrown_coin(), {1, 1.5f, 3}, Quat{1, 0, 0, 0});
        // The body must be non-kinematic to fall from 1.5 and bounce; the bounce is what calls
        // him, and 1.5 s leaves time for it.
        coin.get<Rigidbody>()->is_kinematic = false;
        run_seconds(*w.e, 1.5);
        EXPECT_EQ(w.gf().current_coin_point == &coin, cage_open);
        EXPECT_EQ(w.gf().sees_player_ID, cage_open ? 1 : 0);
    }
}

TEST(GrandfatherCoins, ACoinAlreadyRemovedIsSkippedAtTheMarker) {
    WardEngine w;
    w.load();
    GameObject& coin = w.e->scene().create("Coin_lost");
    coin.local_position = {0, 0, 3};
    // He has already been given the marker's position, so he walks there even though the coin
    // disappears on the way. On arrival the coin pointer must be cleared without an object to
    // remove.
    w.gf().Go_to_coin_point(&coin);
    w.e->scene().destroy(coin);
    w.e->tick(kFrame);  // removed for good
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.gf().agent->speed == 0; }, 8));
    EXPECT_EQ(w.gf().current_coin_point, nullptr);
}

// ---- tools ----

TEST(GrandfatherTools, TheWaterPistolDropsHimAsARagdollForTwelveSeconds) {
    WardEngine w;
    // With the cage shut he does not start a chase, so he stands still until the hit and the fall
    // is measured from a known pose.
    w.plan.cage_open = false;
    // The player stands on his +z side, so falling away means that the chest moves towards -z,
    // which is checked below.
    w.plan.player_at = {0, 0.9f, 3};
    w.load();
    Grandfather& g = w.gf();
    GameObject& chest = *g.hips_TR->find_path("Spine/Spine1");
    const Vec3 chest_before = chest.position();
    ASSERT_EQ(g.bone_rbs_AR.size(), 12u);
    const auto joints = w.e->scene().find_objects_of_type<CharacterJoint>();
    // Taken before the hit, while the rig is whole. These local positions are the reference for
    // how far a bone drifts from its parent.
    std::vector<Vec3> rest;  // where each bone sits on its parent
    for (auto* j : joints) rest.push_back(j->object().local_position);
    g.Grandfather_OFF("pistol_water");
    EXPECT_FALSE(g.grandfather_ON);
    EXPECT_TRUE(g.agent->isStopped);
    EXPECT_FALSE(g.body_collider->enabled());
    EXPECT_FALSE(g.mob_animator->enabled());
    for (auto* rb : g.bone_rbs_AR) EXPECT_FALSE(rb->is_kinematic);
    // He falls away from the player and the joints hold him together, as drawn too.
    float widest_gap = 0;
    for (int frame = 0; frame < 120; ++frame) {
        w.e->tick(kFrame);
        for (size_t i = 0; i < joints.size(); ++i) {
            const GameObject& bone = joints[i]->object();
            // Puts the rest position through the parent's present transform, giving the place
            // where the bone would sit if the joint were perfect; the distance from there to the
            // bone is the gap.
            const Vec3 on_parent = bone.parent()->transform_point(rest[i]);
            widest_gap = std::max(widest_gap, glm::length(bone.position() - on_parent));
        }
    }
    // The largest gap over all frames and joints, so a joint that pulled apart in mid-fall and
    // closed again would still fail.
    EXPECT_LT(widest_gap, 0.08f);
    EXPECT_LT(g.hips_TR->position().y, 0.5f);
    EXPECT_LT(chest.position().z, chest_before.z - 0.3f);
    for (auto* j : joints) {
        EXPECT_TRUE(j->in_world());
        EXPECT_LT(j->pivot_error(), 0.05f) << j->object().name;
    }
    const Vec3 lying_at = g.hips_TR->position();
    // A second hit while he is down does not make it last longer.
    g.Grandfather_OFF("pistol_water");
    // At 60 frames per second the 120 frames above are 2 s, so this ends at 11.9 s and the next
    // wait at 12.1 s. A second hit that restarted the count would keep him down until about 14 s.
    run_seconds(*w.e, 9.9);
    EXPECT_FALSE(g.grandfather_ON);
    run_seconds(*w.e, 0.2);
    ASSERT_TRUE(g.grandfather_ON);
    EXPECT_EQ(g.sees_player_ID, 0);
    EXPECT_TRUE(g.body_collider->enabled());
    EXPECT_TRUE(g.mob_animator->enabled());
    EXPECT_FALSE(g.agent->isStopped);
    EXPECT_FLOAT_EQ(g.agent->speed, g.walk_speed);
    for (auto* rb : g.bone_rbs_AR) EXPECT_TRUE(rb->is_kinematic);
    EXPECT_NEAR(g.object().position().x, lying_at.x, 0.35f);  // he gets up where he lay
    EXPECT_NEAR(g.object().position().z, lying_at.z, 0.35f);
    // The bones are kinematic again but still lie as they fell; one more tick lets the animator
    // lift the hips back to standing height.
    w.e->tick(kFrame);
    EXPECT_NEAR(g.hips_TR->local_position.y, 0.95f, 0.06f);  // posed again
}

TEST(GrandfatherTools, BeanGasMakesHimCoughForSixteenSeconds) {
    WardEngine w;
    w.load();
    Grandfather& g = w.gf();
    // Set by hand so that two things can be told apart: the state is kept during the cough and is
    // cleared to 0 only when he recovers.
    g.sees_player_ID = 1;
    g.Grandfather_OFF("beans_farting");
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Cough");
    EXPECT_TRUE(g.cough_sound->isPlaying());
    // Unlike the water pistol, the gas leaves the animator running, since the cough is an
    // animation and not a ragdoll.
    EXPECT_TRUE(g.mob_animator->enabled());
    EXPECT_TRUE(g.agent->isStopped);
    EXPECT_EQ(g.sees_player_ID, 1);  // unchanged while he coughs
    run_seconds(*w.e, 15.9);
    EXPECT_FALSE(g.grandfather_ON);
    run_seconds(*w.e, 0.2);
    EXPECT_TRUE(g.grandfather_ON);
    EXPECT_EQ(g.sees_player_ID, 0);
    EXPECT_TRUE(g.body_collider->enabled());
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Walk");
}

TEST(GrandfatherTools, AreIgnoredWhileControlIsBlockedAndAnUnknownToolOnlySwitchesHimOff) {
    WardEngine w;
    w.load();
    Grandfather& g = w.gf();
    w.w.hub->block_all_control = true;  // a capture is under way
    g.Grandfather_OFF("pistol_water");
    g.Grandfather_OFF("beans_farting");
    EXPECT_TRUE(g.grandfather_ON);
    EXPECT_TRUE(g.mob_animator->enabled());
    w.w.hub->block_all_control = false;
    // An unknown name still switches him off, but neither of the two recovery calls is scheduled,
    // so nothing here brings him back by himself.
    g.Grandfather_OFF("hairdryer");
    EXPECT_FALSE(g.grandfather_ON);
    EXPECT_FALSE(g.is_invoking("Grandfather_ON_after_pistol_water"));
    EXPECT_FALSE(g.is_invoking("Grandfather_ON_after_beans_farting"));
    // While he is off nothing drives him.
    const GameObject* target = g.target;
    // Each of these would normally change his state or target. All three must leave both as they
    // were while grandfather_ON is false.
    g.Sees_player();
    g.Go_to_player_last_point();
    g.Set_next_available_WP();
    EXPECT_EQ(g.sees_player_ID, 0);
    EXPECT_EQ(g.target, target);
}

// ---- placement at start ----

TEST(GrandfatherStart, TakesHisSavedPlaceAnElevatorArrivalPointOrStaysPutAsAGhost) {
    const Vec3 scene_at{-4, 0, 4}, saved{3, 0, -5};
    {
        WardEngine w;
        w.plan.grandfather_at = scene_at;
        w.plan.saved_at = saved;
        w.load();
        EXPECT_NEAR(glm::length(w.gf().object().position() - saved), 0, 0.05f);
    }
    {
        // Ghost mode wins over both the saved place and the elevator, so he stays where the scene
        // put him.
        WardEngine w;
        w.plan.grandfather_at = scene_at;
        w.plan.saved_at = saved;
        w.plan.ghost = true;
        w.plan.in_elevator = true;
        w.load();
        EXPECT_NEAR(glm::length(w.gf().object().position() - scene_at), 0, 0.05f);
    }
    std::set<int> arrivals;
    // The arrival point is drawn at random, so one load proves little. Twelve seeds have to land
    // on known points and, between them, cover all three.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        WardEngine w;
        w.plan.grandfather_at = scene_at;
        w.plan.saved_at = saved;
        w.plan.in_elevator = true;
        w.load(seed);
        const Vec3 at = w.gf().object().position();
        int which = -1;
        for (int i = 0; i < 3; ++i) {
            const Vec3 p = Grandfather::kElevatorArrivalPoints[i];
            // Height is left out of the match, since just x and z tell the arrival points apart;
            // -1 stays when he is at none of them.
            if (std::abs(at.x - p.x) < 0.05f && std::abs(at.z - p.z) < 0.05f) which = i;
        }
        EXPECT_GE(which, 0) << at.x << " " << at.z;
        arrivals.insert(which);
    }
    EXPECT_EQ(arrivals.size(), 3u);
}

// ---- doors ----

TEST(GrandfatherDoors, OpensAnUnlockedInteriorDoorAndRetriesEveryFifthOfASecond) {
    WardEngine w;
    w.plan.doors = {{"Door_kitchen", {0, 1, 0.8f}}};
    w.load();
    Door& door = w.w.door("Door_kitchen");
    Mob_doors_TRIG& reach = *w.gf().object().find_child("Mob_doors_TRIG")->get<Mob_doors_TRIG>();
    ASSERT_TRUE(run_until(
        *w.e, [&] { return door.open; }, 0.1));
    EXPECT_TRUE(reach.opening_ON);
    Animator& anim = *w.gf().mob_animator;
    // The opening gesture plays on a second animator layer, so his walk on layer 0 can go on; the
    // layer's weight is back at 0 about two seconds later.
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 1);
    w.e->tick(kFrame);
    EXPECT_EQ(anim.current_state(1), "Open_door");
    // The player shuts it in his face right after he opened it: he tries again 0.2 s later.
    door.open = false;
    EXPECT_FALSE(run_until(
        *w.e, [&] { return door.open; }, 0.16));
    EXPECT_TRUE(run_until(
        *w.e, [&] { return door.open; }, 0.05));
    door.open = false;
    // The retry is counted from the last attempt, so the door must still be shut after 0.18 s and
    // open again by 0.23 s. This second round shows that the attempts repeat.
    EXPECT_FALSE(run_until(
        *w.e, [&] { return door.open; }, 0.18));
    EXPECT_TRUE(run_until(
        *w.e, [&] { return door.open; }, 0.05));
    run_seconds(*w.e, 2.1);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 0);
    // Something leaving his reach ends the attempts.
    door.object().set_position({0, 1, 15});
    run_seconds(*w.e, 0.1);
    EXPECT_FALSE(reach.opening_ON);
    // The door is shut again by hand once it is out of reach; the 0.5 s that follow would hold two
    // further attempts if the retries were still running.
    door.open = false;
    run_seconds(*w.e, 0.5);
    EXPECT_FALSE(door.open);
}

TEST(GrandfatherDoors, LeavesLockedAndOuterDoorsShut) {
    WardEngine w;
    // Each door fails exactly one condition: the first is interior but locked, the second unlocked
    // but not interior. Both are within his reach, so distance is not what keeps them shut.
    w.plan.doors = {{"Door_locked", {0, 1, 0.8f}, false, true},
                    {"Door_front", {0.2f, 1, 0.9f}, true, false}};
    w.load();
    run_seconds(*w.e, 1);
    EXPECT_FALSE(w.w.door("Door_locked").open);
    EXPECT_FALSE(w.w.door("Door_front").open);
}

// ---- footsteps ----

TEST(GrandfatherSteps, NeverPlaysTheSameClipTwiceInARowAndNeedsAClipToPlay) {
    WardEngine w;
    w.load();
    Mob_step_sound& steps = *w.gf().object().get<Mob_step_sound>();
    ASSERT_GE(steps.step_sounds_AR.size(), 2u);
    int previous = -1;
    for (int i = 0; i < 200; ++i) {
        steps.Step_sound_play();
        EXPECT_NE(steps.previous_audio_clip_ArID, previous);
        previous = steps.previous_audio_clip_ArID;
    }
    // With a single clip the rule against repeats cannot hold, so index 0 is used again. With an
    // empty list the call must return without playing anything or indexing the list.
    steps.step_sounds_AR.resize(1);
    steps.Step_sound_play();
    EXPECT_EQ(steps.previous_audio_clip_ArID, 0);
    steps.step_sounds_AR.clear();
    const int plays = steps.step_sound->play_count();
    steps.Step_sound_play();  // nothing to play
    EXPECT_EQ(steps.step_sound->play_count(), plays);
}

TEST(GrandfatherSteps, HisWalkSoundsTwoStepsALap) {
    WardEngine w;
    // The waypoint is far enough away that he walks for the whole measurement and no arrival
    // interrupts the steps.
    w.plan.waypoints = {{"Far", {0, 0, 15}, 0}};
    w.load();
    AudioSource& source = *w.gf().object().get<Mob_step_sound>()->step_sound;
    const int before = source.play_count();
    // A lap lasts 1.2 s and holds two steps, so 2.4 s must add exactly four plays to the count.
    run_seconds(*w.e, 2.4);  // two laps of the walk
    EXPECT_EQ(source.play_count() - before, 4);
}

// ---- small rooms with real doors ----

// A room 8 by 8 round the origin with three doorways: north to a closet behind a locked
// interior door, east to a side room behind an unlocked interior door, west to a back room
// behind an unlocked outer door (one he never opens himself). Every doorway is on the mesh.
struct SmallRooms {
    props::DoorParts closet, side, back;

    static props::DoorParts door(Scene& s, const std::string& name, const Vec3& hinge, float yaw,
                                 bool unlocked, bool interior) {
        props::DoorParts d = props::swinging_door(s, name, hinge, yaw);
        d.behaviour->canBeOpenedNow = unlocked;
        d.behaviour->interior_door = interior;
        d.behaviour->distOrAngle = -95;
        // A separate object that copies the shut leaf's position and rotation, so the doorway does
        // not swing with the door. At 1.3 wide and 0.8 deep it overlaps the 0.9 gap and the 0.2
        // thick wall.
        GameObject& way = s.create(name + "_nav_doorway");
        way.local_position = d.leaf->position();
        way.local_rotation = d.leaf->rotation();
        way.local_scale = {1.3f, 2.2f, 0.8f};
        d.behaviour->nav_doorway = &way.add<NavDoorway>();
        return d;
    }
    // A wall along X (at Z) or along Z (at X) from A to B with a doorway 0.9 wide at 0.
    static void wall(Scene& s, const std::string& name, bool along_x, float at, float a, float b,
                     bool doorway) {
        const Material m = build::plain({0.5f, 0.5f, 0.5f, 1});
        // Builds one box between two ends along the wall. The west half of Wall_north, from -4.1
        // to -0.45, gets its centre at -2.275 and a length of 3.65.
        auto piece = [&](const std::string& part, float from, float to) {
            const float mid = (from + to) * 0.5f, len = to - from;
            build::solid_box(s, name + part, along_x ? Vec3{mid, 1.5f, at} : Vec3{at, 1.5f, mid},
                             along_x ? Vec3{len, 3, 0.2f} : Vec3{0.2f, 3, len}, m);
        };
        if (!doorway) return piece("", a, b);
        piece("_a", a, -0.45f);
        piece("_b", 0.45f, b);
    }
    void build(Scene& s) {
        // The centre is at -0.1 with a thickness of 0.2, so the walking surface is at height 0,
        // where the waypoints lie.
        build::solid_box(s, "Floor", {0, -0.1f, 0}, {20, 0.2f, 20},
                         build::plain({0.4f, 0.4f, 0.4f, 1}));
        // The south and north walls run 0.1 past 4 on both sides to cover half the thickness of
        // the east and west walls, which closes the corners.
        wall(s, "Wall_south", true, -4, -4.1f, 4.1f, false);
        wall(s, "Wall_north", true, 4, -4.1f, 4.1f, true);
        wall(s, "Wall_east", false, 4, -4, 4, true);
        wall(s, "Wall_west", false, -4, -4, 4, true);
        wall(s, "Closet_west", false, -2, 4, 7, false);
        wall(s, "Closet_east", false, 2, 4, 7, false);
        wall(s, "Closet_north", true, 7, -2.1f, 2.1f, false);
        wall(s, "Side_north", true, 3, 4, 7.6f, false);
        wall(s, "Side_south", true, -3, 4, 7.6f, false);
        wall(s, "Side_east", false, 7.5f, -3, 3, false);
        wall(s, "Back_north", true, 3, -7.6f, -4, false);
        wall(s, "Back_south", true, -3, -7.6f, -4, false);
        wall(s, "Back_west", false, -7.5f, -3, 3, false);
        // Each hinge sits at one edge of its 0.9 gap, 0.45 from the middle. The last two flags are
        // unlocked and interior: the closet lacks the first, the back door the second, and the
        // side door has both.
        closet = door(s, "Door_closet", {-0.45f, 0, 4}, 0, false, true);
        side = door(s, "Door_side", {4, 0, 0.45f}, 90, true, true);
        back = door(s, "Door_back", {-4, 0, -0.45f}, -90, true, false);
    }
};

struct SmallRoomsEngine {
    std::unique_ptr<Engine> e;
    testing::Ward w;
    SmallRooms rooms;

    explicit SmallRoomsEngine(const Vec3& grandfather_at) {
        e = std::make_unique<Engine>(testing::quiet_config());
        // The cage state and his saved place go into the store before the scene loads, because his
        // start reads them; without the saved position he could be moved away from the place the
        // test asked for.
        e->store().SetInt("Cage_open", 1);
        e->store().SetFloat("Grandfather_pos_X", grandfather_at.x);
        e->store().SetFloat("Grandfather_pos_Z", grandfather_at.z);
        // The callback captures this and fills w and rooms, so the struct must stay at the same
        // address until the scene has been loaded.
        e->register_scene(1, "Rooms", [this, grandfather_at](Scene& scene) {
            rooms.build(scene);
            // Called after the rooms and before the player and the grandfather are created, so
            // neither of them exists yet when the walkable surfaces are marked.
            mark_walkable(scene, {interaction_layers::kInteractive, interaction_layers::kTaken,
                                  testing::kLayers.door});
            testing::WardPlan plan;
            plan.player_at = {0, 0.9f, -40};  // out of the rooms
            testing::build_player(scene, w, plan);
            w.g = build_grandfather(scene, grandfather_at);
            GrandfatherCoursePlan course;
            // Both waypoints in the main room are in group 0, so from either he has to leave the
            // group. The closet is locked, which leaves the side room as the only choice and makes
            // its visit certain, not a matter of luck.
            course.waypoints = {
                {"WP_room_south", {2.5f, 0, -2.8f}, 0},
                {"WP_room_north", {1.5f, 0, 2.8f}, 0},
                {"WP_side_room", {6, 0, -1.5f}, 1, rooms.side.behaviour},
                {"WP_closet", {0, 0, 5.6f}, 2, rooms.closet.behaviour},
            };
            course.cage_point = {-3, 0.9f, -3};
            w.course = build_grandfather_course(scene, course);
            wire_grandfather(w.g, w.course);
        });
        e->load_scene_now(1);
    }
};

TEST(GrandfatherInSmallRooms, PatrolsThroughTheInteriorDoorButNeverIntoTheLockedCloset) {
    SmallRoomsEngine r({2.5f, 0, -2.8f});
    ASSERT_TRUE(r.e->navigation().has_mesh());
    Grandfather& g = r.w.gf();
    std::set<std::string> visited;
    float deepest_north = -10, deepest_east = -10;
    for (double t = 0; t < 90; t += kFrame) {
        r.e->tick(kFrame);
        if (g.target) visited.insert(g.target->name);
        // Keeps the furthest point reached on each axis, so a brief step through a doorway is
        // caught even if he has come back by the end.
        deepest_north = std::max(deepest_north, g.object().position().z);
        deepest_east = std::max(deepest_east, g.object().position().x);
    }
    EXPECT_TRUE(visited.count("WP_side_room"));
    EXPECT_GT(deepest_east, 5);  // in the side room
    EXPECT_FALSE(visited.count("WP_closet"));
    EXPECT_TRUE(r.rooms.side.behaviour->open);  // he opened it on his way
    EXPECT_FALSE(r.rooms.closet.behaviour->open);
    // The north wall stands at z 4, so staying below it shows that his body kept out of the
    // closet, while the check on visited shows that he was not sent there either.
    EXPECT_LT(deepest_north, 4);  // never through the closet's doorway
}

// He is sent to a point behind the shut outer door: unlocked, but not his to open, so he
// waits at it; once somebody opens it he walks through.
TEST(GrandfatherInSmallRooms, AShutDoorHeMayNotOpenIsAWallToHimUntilItIsOpen) {
    SmallRoomsEngine r({0, 0, 0});
    Grandfather& g = r.w.gf();
    // One tick lets his start finish first; otherwise it could replace the target and state set by
    // hand below.
    r.e->tick(kFrame);
    // Marker, target and state are set together to imitate a noise heard in the back room, without
    // needing a player there.
    g.player_last_point_TRIG->set_position({-6, 0, 0});
    g.target = g.player_last_point_TRIG;
    g.sees_player_ID = 1;
    float deepest_west = 10;
    for (double t = 0; t < 20; t += kFrame) {
        r.e->tick(kFrame);
        deepest_west = std::min(deepest_west, g.object().position().x);
    }
    // The west wall stands at x -4. Twenty seconds are ample for the 6 units to the marker, so
    // stopping short means that the shut door blocked him.
    EXPECT_GT(deepest_west, -4.0f) << "he walked through the shut outer door";
    EXPECT_FALSE(r.rooms.back.behaviour->open);
    // Opened from outside his own door handling, as another character would do. His target is not
    // set again: he must still be waiting for the way to open.
    r.rooms.back.behaviour->Try_to_open_door();
    for (double t = 0; t < 15; t += kFrame) {
        r.e->tick(kFrame);
        deepest_west = std::min(deepest_west, g.object().position().x);
    }
    // The marker is at -6, but he may stop a little before it, so passing -5 is enough to prove
    // that he is well beyond the wall.
    EXPECT_LT(deepest_west, -5) << "the open door let him into the back room";
}

}  // namespace
}  // namespace hh
