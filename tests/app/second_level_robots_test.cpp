// The two robots of the real second level, watched while a player goes about: their patrol
// with the turret's sweep, what they see and fire, the stop to shoot and the leash.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/anim/animator.h"
#include "engine/nav/navigation.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"
#include "game/player/CamRotation.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Robot.h"
#include "game/pursuers/Robot_electro_projectile.h"
#include "game/pursuers/animator_states.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;
using testing::run_until;

constexpr float kBodyHeight = 0.9f;  // the body's middle above the floor, for a teleport

struct SecondLevelRobotsTest : ::testing::Test {
    Engine e{testing::quiet_config()};
    std::ostringstream out;
    Driver driver{e, out};

    // The level as a fresh run finds it, with only ROBOT switched on and KEY set to 1 if given.
    void open_level(const std::string& robot, const std::string& key = "") {
        register_game_scenes(e);
        prepare_saved_state(e);
        if (!key.empty()) e.store().SetInt(key, 1);
        e.load_scene_now(kSecondLevelScene);
        for (const char* other : {"Robot_ELECTRO", "Robot_GRID"})
            if (robot != other) run(std::string("set active ") + other + " false");
        run("frames 1");
    }
    void run(const std::string& line) {
        const auto failure = driver.execute(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
    Robot& robot(const std::string& name) { return *e.scene().find(name)->get<Robot>(); }
    GameObject& player() { return *e.scene().find_with_tag("Player"); }
    void put_player(const Vec3& feet) {
        std::ostringstream line;
        line << "teleport " << feet.x << " " << feet.y + kBodyHeight << " " << feet.z;
        run(line.str());
    }
    // Its shots fly high over the player: what it does is watched, not what hits.
    void aim_away() { e.scene().find("Mobs_target_point")->local_position = {0, 60, 0}; }
    bool blocked() { return player().get<PLAYER>()->block_all_control; }
    void face(float yaw) {
        player().set_rotation(math::euler(0, yaw, 0));
        if (auto* look = player().get<CamRotation>())
            look->transformTargetRot = player().rotation();
    }
};

float home_distance(const Robot& r) {
    Vec3 d = r.object().position() - r.wps_AR.front()->position();
    d.y = 0;
    return glm::length(d);
}

bool one_of_its_waypoints(const Robot& r, const GameObject* o) {
    return std::find(r.wps_AR.begin(), r.wps_AR.end(), o) != r.wps_AR.end();
}

// ---- the patrol ----

TEST_F(SecondLevelRobotsTest, EachRobotWalksItsWaypointsPausingWithItsTurretSweeping) {
    for (const char* name : {"Robot_ELECTRO", "Robot_GRID"}) {
        SCOPED_TRACE(name);
        open_level(name);
        Robot& r = robot(name);
        ASSERT_GE(r.wps_AR.size(), 3u);
        ASSERT_TRUE(r.delay_on_WP);
        std::set<const GameObject*> reached;
        bool swept_plus = false, swept_minus = false;
        float farthest = 0;
        // Where it goes next is drawn at each pause: in time it has been everywhere.
        const auto everywhere = [&] {
            return reached.size() == r.wps_AR.size() && swept_plus && swept_minus;
        };
        for (double t = 0; t < 300 && !everywhere(); t += kFrame) {
            e.tick(kFrame);
            ASSERT_TRUE(one_of_its_waypoints(r, r.target));
            ASSERT_EQ(r.robot_sees_player_ID, 0) << "the player is in the lobby";
            farthest = std::max(farthest, home_distance(r));
            if (r.agent->speed == 0) {
                reached.insert(r.target);
                const float yaw = r.robot_tower_TR->local_euler_angles().y;
                const float signed_yaw = yaw > 180 ? yaw - 360 : yaw;
                swept_plus |= signed_yaw > 40;
                swept_minus |= signed_yaw < -40;
            }
        }
        EXPECT_EQ(reached.size(), r.wps_AR.size()) << "it paused at every waypoint of its own";
        EXPECT_TRUE(swept_plus && swept_minus);
        EXPECT_LT(farthest, r.max_dist);
        EXPECT_EQ(r.current_pool_element_ID, 0) << "nothing fired";
    }
}

// ---- hearing ----

struct HearingCase {
    const char* name;
    bool crouched, walking, heard;
};

// Behind the electric robot, out of its sight but within its hearing: footsteps bring it after
// the player, a crouched walk or standing still does not.
TEST_F(SecondLevelRobotsTest, TheElectricRobotFollowsFootstepsButNotACrouchedOrStillPlayer) {
    const HearingCase cases[] = {
        {"walking", false, true, true},
        {"crouched", true, true, false},
        {"still", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_level("Robot_ELECTRO");
        aim_away();
        Robot& r = robot("Robot_ELECTRO");
        put_player(r.object().position() - r.object().forward() * 2.5f);
        run("wait 0.5");
        ASSERT_EQ(r.robot_sees_player_ID, 0) << "behind it, unseen";
        if (c.crouched) run("tap Crouch_Button");
        if (c.walking) run("joystick 0 0.6");
        bool followed = false;
        for (double t = 0; t < 0.6; t += kFrame) {
            e.tick(kFrame);
            if (r.robot_sees_player_ID >= 1 && r.target == &player()) followed = true;
        }
        run("joystick 0 0");
        EXPECT_EQ(followed, c.heard);
        if (!c.heard) {
            EXPECT_EQ(r.robot_sees_player_ID, 0);
            EXPECT_TRUE(one_of_its_waypoints(r, r.target));
        } else {
            EXPECT_FLOAT_EQ(r.agent->speed, r.walk_speed) << "it walks after him";
            EXPECT_EQ(r.look_point, e.scene().find("Mobs_target_point")) << "its turret on him";
        }
    }
}

// ---- doors ----

// The woman's cell, opened on an earlier visit, shut again by the player from the corridor; he
// then walks into the door from inside. The electric robot, on its way down the corridor,
// hears him and opens the door to get at him.
TEST_F(SecondLevelRobotsTest, TheElectricRobotOpensACellDoorToGetAtAPlayerItHears) {
    open_level("Robot_ELECTRO", "Woman_exp_door_open");
    aim_away();
    Robot& r = robot("Robot_ELECTRO");
    Door& door = *e.scene().find("Door_test_subject_woman")->get<Door>();
    ASSERT_TRUE(door.open);
    run("approach Door_test_subject_woman_interaction_point");
    run("prompt Door_test_subject_woman_interaction_point");
    run("wait 1.5");
    ASSERT_FALSE(door.open);
    put_player({18.6f, -0.2f, 9.5f});
    face(-90);  // toward the door, from inside
    run("joystick 0 0.5");
    bool heard_before_the_door_opened = false;
    const bool opened = run_until(
        e,
        [&] {
            if (door.open) return true;
            if (r.robot_sees_player_ID == 1 && r.target == &player())
                heard_before_the_door_opened = true;
            return false;
        },
        90);
    run("joystick 0 0");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(heard_before_the_door_opened);
    EXPECT_LT(glm::length(r.object().position() - door.object().position()), 2.5f)
        << "opened by the robot at the door";
    EXPECT_GT(player().position().x, 18) << "the player stayed inside";
}

// ---- seeing, firing, and back to the patrol ----

struct SightCase {
    const char* robot;
    Vec3 player_feet;  // in its sight in the robot bay
    projectile_type_ENUM fires;
    const char* effect;
};

TEST_F(SecondLevelRobotsTest, ARobotThatSeesThePlayerFiresItsOwnKindAndGoesBackToItsPatrol) {
    const SightCase cases[] = {
        {"Robot_ELECTRO",
         {18.5f, -0.2f, 15.2f},
         projectile_type_ENUM::electro,
         "Robot_electro_effect"},
        {"Robot_GRID", {21, -0.2f, 17.5f}, projectile_type_ENUM::grid, "Robot_grid_effect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.robot);
        open_level(c.robot);
        Robot& r = robot(c.robot);
        put_player(c.player_feet);
        ASSERT_TRUE(run_until(
            e, [&] { return r.robot_sees_player_ID == 2; }, 1));
        EXPECT_EQ(r.target, &player());
        EXPECT_TRUE(r.shooting_ON);
        // The first shot two seconds after the sighting, of the robot's own kind.
        run_seconds(e, 1.8);
        EXPECT_EQ(r.current_pool_element_ID, 0);
        ASSERT_TRUE(run_until(
            e, [&] { return r.current_pool_element_ID == 1; }, 0.4));
        GameObject& shot = *r.projectile_pool_AR[0];
        EXPECT_TRUE(shot.active_self());
        EXPECT_EQ(shot.get<Robot_electro_projectile>()->projectile_type, c.fires);
        ASSERT_TRUE(run_until(
            e, [&] { return blocked(); }, 3));
        EXPECT_TRUE(e.scene().find_any(c.effect)->active_self());
        // Its hit turns it away: back to a waypoint of its own, the player forgotten.
        EXPECT_EQ(r.robot_sees_player_ID, 0);
        EXPECT_FALSE(r.shooting_ON);
        EXPECT_TRUE(one_of_its_waypoints(r, r.target));
        const int fired = r.current_pool_element_ID;
        run_seconds(e, 4);
        EXPECT_EQ(r.current_pool_element_ID, fired) << "no more shots at a held player";
    }
}

// ---- the stop to shoot ----

struct StopCase {
    const char* name;
    float ahead;
    bool stops;
};

TEST_F(SecondLevelRobotsTest, TheElectricRobotStopsToShootOnlyWhenThePlayerIsNear) {
    const StopCase cases[] = {{"near", 1.5f, true}, {"far", 4.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_level("Robot_ELECTRO");
        aim_away();
        Robot& r = robot("Robot_ELECTRO");
        put_player(r.object().position() + r.object().forward() * c.ahead);
        ASSERT_TRUE(run_until(
            e, [&] { return r.robot_sees_player_ID == 2; }, 0.5));
        run_seconds(e, 1.1);  // its distance check, once a second
        EXPECT_FLOAT_EQ(r.agent->speed, c.stops ? 0.0f : r.walk_speed);
        EXPECT_EQ(r.robot_animator->current_state(0), c.stops ? kRobotShoot : kRobotWalk);
        const float before = glm::length(player().position() - r.object().position());
        run_seconds(e, 0.8);
        const float after = glm::length(player().position() - r.object().position());
        if (c.stops) {
            EXPECT_NEAR(after, before, 0.05f) << "it shoots from where it stands";
        } else {
            EXPECT_LT(after, before - 0.2f) << "it walks on toward him";
        }
    }
}

// ---- the leash ----

// The player walks backward down the corridor, always a few steps ahead of the electric robot
// and in its sight: it follows to its leash, no further, and goes back to its patrol.
TEST_F(SecondLevelRobotsTest, TheElectricRobotFollowsDownTheCorridorOnlyToItsLeash) {
    open_level("Robot_ELECTRO");
    aim_away();
    Robot& r = robot("Robot_ELECTRO");
    // Once its patrol takes it down the corridor, toward its southern waypoint, the player
    // steps into the corridor ahead of it.
    ASSERT_TRUE(run_until(
        e,
        [&] {
            const Vec3 at = r.object().position();
            return r.target->name == "WP_electro_2" && at.x > 14.5f && at.x < 17.5f && at.z < 16.5f;
        },
        300));
    put_player({16, -0.2f, r.object().position().z - 4});
    ASSERT_TRUE(run_until(
        e, [&] { return r.robot_sees_player_ID == 2; }, 1));
    float farthest = 0;
    bool turned_back = false;
    for (double t = 0; t < 40; t += 0.25) {
        // Four metres south of it, in the corridor.
        const Vec3 at = r.object().position();
        if (!turned_back) put_player({16, -0.2f, std::max(at.z - 4, 0.5f)});
        for (int f = 0; f < 15; ++f) {
            const bool saw = r.robot_sees_player_ID == 2;
            e.tick(kFrame);
            // A sighting may last up to the next leash check; a new one never starts out there.
            if (!saw && !r.Within_leash()) {
                ASSERT_NE(r.robot_sees_player_ID, 2) << "started seeing him past its leash";
            }
        }
        farthest = std::max(farthest, home_distance(r));
        if (r.robot_sees_player_ID == 0 && home_distance(r) > r.max_dist - 1) turned_back = true;
    }
    EXPECT_TRUE(turned_back);
    EXPECT_GT(farthest, r.max_dist - 1) << "it did follow down the corridor";
    EXPECT_LT(farthest, r.max_dist + r.walk_speed + 0.3f);
    EXPECT_FALSE(blocked());
}

}  // namespace
}  // namespace hh
