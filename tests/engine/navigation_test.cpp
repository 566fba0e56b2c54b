#include <gtest/gtest.h>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/navigation.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;

GameObject& solid(Scene& s, const std::string& name, Vec3 centre, Vec3 size) {
    // The tests treat a scale as a full size about the centre: the floor, 1 thick at y -0.5, has
    // its top at 0.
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
    // Must stay above the references below: members are initialised in declaration order, and both
    // point into this engine's scene.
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
    // Starts beyond any x on the floor, so the final check would pass wrongly if the walker never
    // crossed; the arrival checks before it rule that out.
    float min_x_at_wall = 100;
    // Gives up after 900 frames, so a stuck agent fails the checks and does not hang the test.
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
    // A blocked goal is still accepted, but the path is marked partial and ends short of it.
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent.pathPartial());
    run_seconds(*e, 15);
    EXPECT_LT(pos().z, 0.0f);  // waits on its side

    doorway.set_passable(true);  // agents re-plan on their own
    run_seconds(*e, 15);
    EXPECT_NEAR(pos().z, 5.0f, 0.1f);
}

// The build links each doorway to its door's state itself: one shut while the scene was built
// (a locked door loaded from the save) is shut for the very first path.
TEST(NavigationBuild, ADoorwayShutBeforeTheBuildIsShutAfterIt) {
    auto e = testing::engine_with_scene([](Scene& s) {
        build_two_rooms(s);
        s.find("Doorway")->get<NavDoorway>()->set_passable(false);
    });
    bool partial = false;
    const auto path = e->navigation().find_path({0, 0, -5}, {0, 0, 5}, &partial);
    EXPECT_TRUE(partial);
    for (const Vec3& corner : path) EXPECT_LT(corner.z, 0.5f);

    e->scene().find("Doorway")->get<NavDoorway>()->set_passable(true);
    e->navigation().find_path({0, 0, -5}, {0, 0, 5}, &partial);
    EXPECT_FALSE(partial);
}

// What the first step takes from the scene, case by case on a scene of one or two objects.
TEST(NavigationBuild, CollectingTheGeometry) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;
        size_t vertices, triangles, doorways;
    };
    auto box = [](Scene& s) -> GameObject& {
        GameObject& o = s.create("Box");
        o.local_position = {1, 2, 3};
        o.local_scale = {2, 2, 2};
        o.add<NavMeshSource>();
        return o;
    };
    const Case cases[] = {
        {"a box source", [&](Scene& s) { box(s); }, 8, 12, 0},
        {"a disabled source", [&](Scene& s) { box(s).get<NavMeshSource>()->enabled = false; }, 0, 0,
         0},
        {"a source switched off", [&](Scene& s) { box(s).SetActive(false); }, 8, 12, 0},
        {"a source destroyed", [&](Scene& s) { s.destroy(box(s)); }, 0, 0, 0},
        {"a mesh after a box",
         [&](Scene& s) {
             box(s);
             auto& m = s.create("Ramp").add<NavMeshSource>();
             m.shape = NavMeshSource::Shape::Mesh;
             m.mesh_positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
             m.mesh_indices = {0, 2, 1};
         },
         11, 13, 0},
        {"a doorway", [](Scene& s) { s.create("Door").add<NavDoorway>(); }, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = testing::engine_with_scene(c.build);
        const NavGeometry g = collect_nav_geometry(e->scene());
        EXPECT_EQ(g.verts.size(), 3 * c.vertices);
        EXPECT_EQ(g.tris.size(), 3 * c.triangles);
        EXPECT_EQ(g.doorways.size(), c.doorways);
        for (int index : g.tris) EXPECT_LT(static_cast<size_t>(index), c.vertices);
    }
}

// Boxes are wound so that faces look out of them: Recast takes an upward normal for a floor.
TEST(NavigationBuild, ABoxFacesOutward) {
    auto e = testing::engine_with_scene([](Scene& s) {
        GameObject& o = s.create("Box");
        o.local_position = {1, 2, 3};
        o.local_rotation = math::euler(0, 30, 0);
        o.local_scale = {2, 4, 6};
        o.add<NavMeshSource>();
    });
    const NavGeometry g = collect_nav_geometry(e->scene());
    ASSERT_EQ(g.tris.size(), 36u);
    auto at = [&](int i) {
        const auto k = static_cast<size_t>(i) * 3;
        return Vec3{g.verts[k], g.verts[k + 1], g.verts[k + 2]};
    };
    const Vec3 centre{1, 2, 3};
    for (size_t t = 0; t < g.tris.size(); t += 3) {
        const Vec3 a = at(g.tris[t]), b = at(g.tris[t + 1]), c = at(g.tris[t + 2]);
        const Vec3 normal = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - centre), 0) << "triangle " << t / 3;
    }
}

TEST_F(NavigationTest, SpeedStopAndTurning) {
    agent.speed = 2;
    // High enough that speeding up takes next to no time, so one second at speed 2 covers about 2
    // units.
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
    // Warp drops the requested height of 3 onto the mesh, leaving the agent at floor level.
    EXPECT_TRUE(agent.Warp({5, 3, 5}));
    EXPECT_NEAR(pos().y, 0.0f, 0.1f);
}

}  // namespace
}  // namespace hh
