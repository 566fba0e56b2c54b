#include <gtest/gtest.h>

#include "engine/nav/navigation.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;

GameObject& solid(Scene& s, const std::string& name, Vec3 centre, Vec3 size) {
    GameObject& o = s.create(name);
    o.local_position = centre;
    o.local_scale = size;
    o.add<NavMeshSource>();
    return o;
}

// A 20 x 20 floor split by a wall along z = 0 with a 3-unit doorway at its east end.
void build_two_rooms(Scene& s) {
    solid(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    solid(s, "Wall", {-1.5f, 1.5f, 0}, {17, 3, 0.4f});  // x from -10 to 7
    GameObject& door = s.create("Doorway");
    door.local_position = {8.5f, 1, 0};
    door.local_scale = {3, 2, 1};
    door.add<NavDoorway>();
    GameObject& walker = s.create("Walker");
    walker.local_position = {0, 0, -5};
    walker.add<NavMeshAgent>();
}

struct NavigationTest : ::testing::Test {
    std::unique_ptr<Engine> e = testing::engine_with_scene(build_two_rooms);
    NavMeshAgent& agent = *e->scene().find("Walker")->get<NavMeshAgent>();
    NavDoorway& doorway = *e->scene().find("Doorway")->get<NavDoorway>();
    Vec3 pos() { return agent.object().position(); }
};

TEST_F(NavigationTest, TheMeshIsBuiltWhenTheSceneLoads) {
    Navigation& nav = e->navigation();
    ASSERT_TRUE(nav.has_mesh());
    EXPECT_GT(nav.polygon_count(), 0);
    Vec3 p;
    ASSERT_TRUE(nav.nearest_point({3, 1, -3}, p));
    EXPECT_NEAR(p.y, 0.0f, 0.1f);  // on top of the floor
    EXPECT_FALSE(nav.nearest_point({0, 0, 40}, p));
}

TEST_F(NavigationTest, AnAgentWalksAroundTheWallThroughTheDoorway) {
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent.pathPartial());
    float min_x_at_wall = 100;
    for (int i = 0; i < 60 * 15 && agent.remainingDistance() > 0.05f; ++i) {
        e->tick(kFrame);
        if (std::abs(pos().z) < 0.3f) min_x_at_wall = std::min(min_x_at_wall, pos().x);
    }
    e->tick(kFrame);
    EXPECT_NEAR(pos().x, 0.0f, 0.1f);
    EXPECT_NEAR(pos().z, 5.0f, 0.1f);
    EXPECT_GT(min_x_at_wall, 7.0f);  // went through the doorway, not the wall
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
}

TEST_F(NavigationTest, AShutDoorwayBlocksAndReopeningLetsTheAgentThrough) {
    doorway.set_passable(false);
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent.pathPartial());
    run_seconds(*e, 15);
    EXPECT_LT(pos().z, 0.0f);  // waits on its side

    doorway.set_passable(true);  // agents re-plan on their own
    run_seconds(*e, 15);
    EXPECT_NEAR(pos().z, 5.0f, 0.1f);
}

TEST_F(NavigationTest, SpeedStopAndTurning) {
    agent.speed = 2;
    agent.acceleration = 1000;
    ASSERT_TRUE(agent.SetDestination({-8, 0, -5}));  // straight west
    run_seconds(*e, 1);
    EXPECT_NEAR(pos().x, -2.0f, 0.1f);
    EXPECT_NEAR(agent.object().euler_angles().y, 270.0f, 1.0f);  // facing -x
    agent.isStopped = true;
    run_seconds(*e, 1);
    const float x = pos().x;
    run_seconds(*e, 1);
    EXPECT_FLOAT_EQ(pos().x, x);
    agent.isStopped = false;
    run_seconds(*e, 1);
    EXPECT_LT(pos().x, x - 1);

    // Time scale 0 freezes the walk.
    e->set_time_scale(0);
    const Vec3 frozen = pos();
    e->run_frames(60);
    EXPECT_EQ(pos(), frozen);
}

TEST_F(NavigationTest, DestinationsOffTheMeshAreRefused) {
    EXPECT_FALSE(agent.SetDestination({0, 0, 50}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.Warp({5, 3, 5}));
    EXPECT_NEAR(pos().y, 0.0f, 0.1f);
}

}  // namespace
}  // namespace hh
