// The robot on its rig, watched over time: where it walks, where its turret points, what it
// knows of the player and what it fires, as its patrol, leash, stop to shoot and doors play out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/interaction/Door.h"
#include "robot_ward.h"
#include "scenes/props.h"
#include "support/log_lines.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::RobotWardEngine;
using testing::run_seconds;
using testing::run_until;

float home_distance(const Robot& r) {
    Vec3 d = r.object().position() - r.wps_AR.front()->position();
    d.y = 0;
    return glm::length(d);
}

float tower_yaw(const Robot& r) {
    const float yaw = r.robot_tower_TR->local_euler_angles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

bool one_of_its_waypoints(const Robot& r, const GameObject* o) {
    return std::find(r.wps_AR.begin(), r.wps_AR.end(), o) != r.wps_AR.end();
}

// Holds the robot where it stands, whatever sends it walking.
void stand_still(Robot& r) {
    r.walk_speed = 0;
    r.agent->speed = 0;
}

// ---- the leash ----

TEST(RobotLeash, ARobotPastItsLeashNeverStartsSeeingThePlayerInFrontOfIt) {
    RobotWardEngine w;
    // Home 12 m behind it: the robot stands past its 10 m leash.
    w.plan.electro->waypoints = {{"WP_electro_0", {0, 0, -12}, 0, {}},
                                 {"WP_electro_1", {0, 0, -10}, 1, {}}};
    w.plan.player_at = {0, 0.9f, 5};
    w.load();
    Robot& r = w.w.e();
    stand_still(r);
    ASSERT_GT(home_distance(r), r.max_dist);
    for (double t = 0; t < 4; t += kFrame) {
        w.e->tick(kFrame);
        ASSERT_TRUE(r.player_on_vision_TRIG) << "he stands in its sight all along";
        ASSERT_NE(r.robot_sees_player_ID, 2) << "seen at " << t << " s";
    }
    EXPECT_FALSE(r.shooting_ON);
    EXPECT_EQ(w.w.active_projectiles(r), 0);
    EXPECT_FALSE(w.w.blocked());
    EXPECT_TRUE(testing::Logged(w.e->log(), Log::Level::Info,
                                "Robot Robot_ELECTRO is too far from its post to see the player"));
}

TEST(RobotLeash, AChaseThatWouldLeadPastTheLeashTurnsItBackToItsPatrol) {
    RobotWardEngine w;
    w.plan.player_at = {0, 0.9f, 7.5f};  // in sight, ahead of it
    w.load();
    w.w.aim_away();
    Robot& r = w.w.e();
    r.max_dist = 3;
    ASSERT_TRUE(run_until(
        *w.e, [&] { return r.robot_sees_player_ID == 2; }, 1));
    // Within a second of passing its leash it is sent back, at walking pace.
    const float reach = r.max_dist + r.walk_speed * 1.0f + 0.3f;
    float farthest = 0;
    bool turned_back = false;
    for (double t = 0; t < 20; t += kFrame) {
        const bool saw = r.robot_sees_player_ID == 2;
        w.e->tick(kFrame);
        farthest = std::max(farthest, home_distance(r));
        if (home_distance(r) > r.max_dist && r.robot_sees_player_ID == 0 &&
            one_of_its_waypoints(r, r.target))
            turned_back = true;
        // A sighting may last up to the next leash check; a new one never starts out there.
        if (!saw && !r.Within_leash()) {
            ASSERT_NE(r.robot_sees_player_ID, 2) << "started seeing him past its leash";
        }
    }
    EXPECT_TRUE(turned_back);
    EXPECT_LT(farthest, reach);
    EXPECT_GT(farthest, r.max_dist) << "the chase did lead it to the leash";
}

// ---- stopping to shoot ----

struct DistanceCase {
    const char* name;
    float ahead;  // how far in front of it the player stands
    bool stops;
};

TEST(RobotShooting, ItStopsToShootAtAPlayerNearItAndWalksOnTowardOneFarAway) {
    const DistanceCase cases[] = {
        {"near", 1.6f, true},
        {"far", 5.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RobotWardEngine w;
        w.plan.player_at = {0, 0.9f, c.ahead};
        w.load();
        w.w.aim_away();
        Robot& r = w.w.e();
        ASSERT_TRUE(run_until(
            *w.e, [&] { return r.robot_sees_player_ID == 2; }, 0.5));
        run_seconds(*w.e, 1.2);  // its distance check, once a second
        const Vec3 at = r.object().position();
        EXPECT_FLOAT_EQ(r.agent->speed, c.stops ? 0.0f : r.walk_speed);
        EXPECT_EQ(r.robot_animator->current_state(0), c.stops ? kRobotShoot : kRobotWalk);
        run_seconds(*w.e, 1.5);
        const float moved = glm::length(r.object().position() - at);
        if (c.stops) {
            EXPECT_LT(moved, 0.05f) << "it shoots from where it stands";
        } else {
            EXPECT_GT(moved, 0.5f) << "it walks on toward him";
        }
        EXPECT_EQ(r.robot_sees_player_ID, 2);
        EXPECT_GE(r.current_pool_element_ID, 1) << "it fires either way";
    }
}

// ---- the patrol ----

TEST(RobotPatrol, ItWalksItsGraphAndSweepsItsTurretAtEachPause) {
    RobotWardEngine w;
    w.plan.electro->waypoints = {{"WP_electro_0", {0, 0, 0}, 0, {"WP_electro_1"}},
                                 {"WP_electro_1", {4, 0, 0}, 1, {"WP_electro_2"}},
                                 {"WP_electro_2", {4, 0, 4}, 2, {"WP_electro_0"}}};
    w.load();
    Robot& r = w.w.e();
    r.delay_on_WP = true;
    // Long enough for a whole sweep: to +45 and on to -45.
    r.delay_time_on_WP_MIN = 5;
    r.delay_time_on_WP_MAX = 5.5f;

    std::vector<std::string> heading_for;
    float paused_for = 0, min_yaw = 0, max_yaw = 0;
    bool plus_end_first = false, minus_end_seen = false;
    int pauses = 0;
    bool pausing = false;
    for (double t = 0; t < 50; t += kFrame) {
        w.e->tick(kFrame);
        ASSERT_TRUE(one_of_its_waypoints(r, r.target));
        if (heading_for.empty() || heading_for.back() != r.target->name)
            heading_for.push_back(r.target->name);
        const bool still = r.agent->speed == 0;
        if (still && !pausing) {
            ++pauses;
            EXPECT_EQ(r.robot_animator->current_state(0), kRobotIdle);
            EXPECT_LT(glm::length(r.object().position() - r.target->position()), 1.0f)
                << "it pauses at the waypoint it was heading for";
        }
        pausing = still;
        if (!still) {
            EXPECT_EQ(r.tower_idle_rot_ON_ID, 0) << "no sweep while it walks";
            continue;
        }
        paused_for += static_cast<float>(kFrame);
        const float yaw = tower_yaw(r);
        min_yaw = std::min(min_yaw, yaw);
        max_yaw = std::max(max_yaw, yaw);
        if (yaw > 40 && !minus_end_seen) plus_end_first = true;
        if (yaw < -40) minus_end_seen = true;
    }
    ASSERT_GE(heading_for.size(), 4u);
    const std::vector<std::string> graph = {"WP_electro_0", "WP_electro_1", "WP_electro_2"};
    for (size_t i = 1; i < heading_for.size(); ++i) {
        const auto from = std::find(graph.begin(), graph.end(), heading_for[i - 1]);
        EXPECT_EQ(graph[static_cast<size_t>(from - graph.begin() + 1) % graph.size()],
                  heading_for[i])
            << "leg " << i;
    }
    EXPECT_GE(pauses, 3);
    EXPECT_GT(paused_for, 3 * 4.9f);
    EXPECT_TRUE(plus_end_first) << "the sweep starts toward +45";
    EXPECT_TRUE(minus_end_seen);
    EXPECT_GT(max_yaw, 40);
    EXPECT_LT(min_yaw, -40);
    EXPECT_LE(max_yaw, 45.5f);
    EXPECT_GE(min_yaw, -45.5f);
    EXPECT_EQ(r.robot_sees_player_ID, 0) << "nobody about";
}

// ---- doors ----

// A wall across the floor at z = 4 with one doorway, and a door in it; the robot's patrol
// leads through it to a waypoint beyond.
struct DoorWard {
    RobotWardEngine w;
    props::DoorParts door;

    void load(bool unlocked) {
        w.plan.electro->waypoints = {{"WP_electro_0", {0, 0, 0}, 0, {"WP_electro_1"}},
                                     {"WP_electro_1", {0, 0, 8}, 1, {"WP_electro_0"}}};
        w.plan.electro->pose = {{0, 0, 0.5f}, 0};
        w.plan.walls = {{{-5.5f, 1.25f, 4}, {10, 2.5f, 0.2f}},
                        {{5.5f, 1.25f, 4}, {10, 2.5f, 0.2f}}};
        w.e = std::make_unique<Engine>(testing::quiet_config());
        w.e->register_scene(2, "Robot_ward", [this, unlocked](Scene& sc) {
            testing::build_robot_ward(sc, w.w, w.plan);
            props::DoorShape shape;
            shape.width = 0.95f;
            door = props::swinging_door(sc, "Ward_door", {-0.475f, 0, 4}, 0, shape);
            door.behaviour->interior_door = true;
            door.behaviour->canBeOpenedNow = unlocked;
            door.behaviour->distOrAngle = 95;
            GameObject& way = sc.create("Ward_door_nav_doorway");
            way.local_position = door.leaf->position();
            way.local_rotation = door.leaf->rotation();
            way.local_scale = {1.3f, 2.2f, 0.8f};
            door.behaviour->nav_doorway = &way.add<NavDoorway>();
        });
        w.e->load_scene_now(2);
        w.e->tick(kFrame);
    }
};

TEST(RobotDoors, ItOpensAnUnlockedDoorOnItsWayAndIsHeldByALockedOne) {
    for (const bool unlocked : {true, false}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        DoorWard d;
        d.load(unlocked);
        Robot& r = d.w.w.e();
        // Past the door and on to its waypoint beyond, or kept on its own side of the wall.
        float farthest_z = 0;
        const bool through = run_until(
            *d.w.e,
            [&] {
                farthest_z = std::max(farthest_z, r.object().position().z);
                return r.object().position().z > 6;
            },
            25);
        EXPECT_EQ(through, unlocked);
        EXPECT_EQ(d.door.behaviour->open, unlocked);
        if (!unlocked) {
            EXPECT_LT(farthest_z, 4.0f);
        }
        EXPECT_EQ(r.robot_sees_player_ID, 0);
    }
}

}  // namespace
}  // namespace hh
