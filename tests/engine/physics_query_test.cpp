#include <gtest/gtest.h>

#include <functional>

#include "support/physics_helpers.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::solid_box;
using testing::steps;
using testing::trigger_box;

// Along +X from the origin: a box on layer 2 at x = 3, a trigger volume at x = 5, a box on
// layer 9 at x = 7 and a plain box at x = 9, each 1 wide.
struct QueryScene : ::testing::Test {
    std::unique_ptr<Engine> e = engine_with_scene([](Scene& s) {
        solid_box(s, "Ignored", {3, 0, 0}, {1, 1, 1}).layer = layers::kIgnoreRaycast;
        trigger_box(s, "Volume", {5, 0, 0}, {1, 1, 1});
        solid_box(s, "Layer9", {7, 0, 0}, {1, 1, 1}).layer = 9;
        solid_box(s, "Wall", {9, 0, 0}, {1, 1, 1});
    });
    Physics& physics() { return e->physics(); }
};

TEST_F(QueryScene, RaysFindTheNearestHitTheMaskAndTriggerOptionAllow) {
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;  // "" for no hit
        float distance;
    };
    const Case cases[] = {
        {layers::kDefaultQuery, QueryTriggers::Ignore, "Layer9", 6.5f},
        {layers::kDefaultQuery, QueryTriggers::Hit, "Volume", 4.5f},
        {layers::kAll, QueryTriggers::Ignore, "Ignored", 2.5f},
        {layers::mask(0), QueryTriggers::Ignore, "Wall", 8.5f},
        {layers::mask(0) | layers::mask(9), QueryTriggers::Ignore, "Layer9", 6.5f},
        {layers::mask(4), QueryTriggers::Hit, "", 0},
    };
    for (const Case& c : cases) {
        auto hit = physics().raycast({0, 0, 0}, {1, 0, 0}, 20, c.mask, c.triggers);
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(hit) << hit->object().name;
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->object().name, c.expected);
        EXPECT_EQ(hit->collider, hit->object().get<BoxCollider>());
        EXPECT_EQ(hit->rigidbody, nullptr);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.expected;
        EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    }
    // Too short to reach anything, or no direction at all.
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {1, 0, 0}, 2, layers::kAll, QueryTriggers::Hit));
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}, 20, layers::kAll, QueryTriggers::Hit));
}

TEST_F(QueryScene, ARayStartingInsideAColliderDoesNotSeeIt) {
    auto hit =
        physics().raycast({9, 0, 0}, {-1, 0, 0}, 20, layers::kDefaultQuery, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name, "Layer9");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, 1.0f, 1e-4f);
}

TEST_F(QueryScene, LineTestsSeeWhatLiesBetweenTwoPoints) {
    EXPECT_FALSE(physics().linecast({0, 0, 0}, {2, 0, 0}, layers::kAll, QueryTriggers::Hit));
    auto hit =
        physics().linecast({0, 0, 0}, {8, 0, 0}, layers::kDefaultQuery, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name, "Layer9");
}

TEST_F(QueryScene, SphereCastsTravelUntilTheSphereTouches) {
    auto hit = physics().sphere_cast({0, 0, 0}, 0.25f, {1, 0, 0}, 20, layers::kDefaultQuery,
                                     QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name, "Layer9");
    EXPECT_NEAR(hit->distance, 6.25f, 0.01f);
    EXPECT_NEAR(hit->point.x, 6.5f, 0.01f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 0.01f);
    // Passing beside the box: a sphere grazes by, a bigger one catches its edge.
    EXPECT_FALSE(physics().sphere_cast({0, 0.8f, 0}, 0.25f, {1, 0, 0}, 20, layers::mask(9),
                                       QueryTriggers::Ignore));
    EXPECT_TRUE(physics().sphere_cast({0, 0.8f, 0}, 0.35f, {1, 0, 0}, 20, layers::mask(9),
                                      QueryTriggers::Ignore));
}

TEST(PhysicsQuery, SphereCastsIgnoreWhatContainsTheirStartAndCountATouchAsDistanceZero) {
    GameObject* body = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        testing::floor_box(s);
        solid_box(s, "Wall", {1.3f, 1, 0}, {1, 2, 1});
        body = &s.create("Body");
        body->local_position = {0, 1, 0};
        auto& capsule = body->add<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 2;
        body->add<Rigidbody>().is_kinematic = true;
    });
    Physics& p = e->physics();
    // From the capsule's centre with its own radius: the capsule is not in the way, the floor is.
    auto ground = p.sphere_cast({0, 1, 0}, 0.3f, {0, -1, 0}, 1.05f, layers::kDefaultQuery,
                                QueryTriggers::Ignore);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->object().name, "Floor");
    EXPECT_NEAR(ground->distance, 0.7f, 0.01f);
    // Touching the floor at the start, moving into it: distance 0. The wall beside the
    // sphere, only touched, is not in the way of a downward cast.
    auto touching = p.sphere_cast({0.5f, 0.3f, 0}, 0.3f, {0, -1, 0}, 1, layers::kDefaultQuery,
                                  QueryTriggers::Ignore);
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->object().name, "Floor");
    EXPECT_FLOAT_EQ(touching->distance, 0.0f);
    EXPECT_NEAR(touching->normal.y, 1.0f, 0.01f);
    // Moving away from the floor it touches, the sphere meets nothing.
    EXPECT_FALSE(p.sphere_cast({0, 0.3f, 0}, 0.3f, {0, 1, 0}, 0.5f, layers::kDefaultQuery,
                               QueryTriggers::Ignore));
}

TEST(PhysicsQuery, AQueryToldToIgnoreABodyLooksPastAllItsColliders) {
    Rigidbody* body = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        testing::floor_box(s);
        GameObject& o = s.create("Body");
        o.local_position = {0, 1, 0};
        auto& capsule = o.add<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 2;
        body = &o.add<Rigidbody>();
        body->is_kinematic = true;
        // A part on a child object below the capsule's foot moves with the body too.
        GameObject& foot = s.create("Foot", &o);
        foot.local_position = {0, -0.95f, 0.5f};
        foot.add<BoxCollider>().size = {0.2f, 0.1f, 0.2f};
    });
    Physics& p = e->physics();
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float radius;  // 0: a ray
        bool ignore;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {"a ray from above meets the capsule", {0, 3, 0}, {0, -1, 0}, 0, false, "Body", 1},
        {"ignoring it, the floor", {0, 3, 0}, {0, -1, 0}, 0, true, "Floor", 3},
        {"a sphere from above meets the capsule", {0, 3, 0}, {0, -1, 0}, 0.2f, false, "Body", 0.8f},
        {"ignoring it, the floor", {0, 3, 0}, {0, -1, 0}, 0.2f, true, "Floor", 2.8f},
        {"a ray onto the child part", {0, 1, 0.5f}, {0, -1, 0}, 0, false, "Foot", 0.9f},
        {"ignoring the body, the floor", {0, 1, 0.5f}, {0, -1, 0}, 0, true, "Floor", 1},
        // From inside its own capsule the body's probe finds the same ground either way.
        {"the ground check", {0, 1, 0}, {0, -1, 0}, 0.3f, false, "Floor", 0.7f},
        {"the ground check ignoring the body", {0, 1, 0}, {0, -1, 0}, 0.3f, true, "Floor", 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rigidbody* ignore = c.ignore ? body : nullptr;
        auto hit = c.radius > 0 ? p.sphere_cast(c.origin, c.radius, c.direction, 5, layers::kAll,
                                                QueryTriggers::Ignore, ignore)
                                : p.raycast(c.origin, c.direction, 5, layers::kAll,
                                            QueryTriggers::Ignore, ignore);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object().name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
    }
}

// A wall two objects below the root, in front of a ray along +X. Whatever code changes on it
// or above it is seen after the next step, and only what the change should move moves.
TEST(PhysicsQuery, StaticCollidersFollowWhatCodeChangesOnThemAndAboveThem) {
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        float distance;  // where the ray along +X then hits the wall; 0 for no hit
    };
    auto wall = [](Scene& s) { return s.find("Wall"); };
    auto box = [&](Scene& s) { return wall(s)->get<BoxCollider>(); };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 4.5f},
        {"the wall moved", [&](Scene& s) { wall(s)->local_position.set_x(7); }, 6.5f},
        {"its parent moved", [](Scene& s) { s.find("Holder")->local_position.set_x(2); }, 6.5f},
        {"the root moved", [](Scene& s) { s.find("Root")->local_position.set_x(-1); }, 3.5f},
        {"its parent turned about",
         [](Scene& s) { s.find("Holder")->local_rotation = math::euler(0, 180, 0); }, 0},
        {"the wall scaled", [&](Scene& s) { wall(s)->local_scale.set_x(3); }, 3.5f},
        {"its parent scaled",
         [](Scene& s) {
             s.find("Holder")->local_scale = {2, 1, 1};
         },
         9},
        {"the box resized", [&](Scene& s) { box(s)->size.set_x(3); }, 3.5f},
        {"the box's centre moved", [&](Scene& s) { box(s)->center.set_x(1); }, 5.5f},
        {"the wall put on a masked layer", [&](Scene& s) { wall(s)->layer = 9; }, 0},
        {"the box made a trigger", [&](Scene& s) { box(s)->is_trigger = true; }, 0},
        {"the wall moved under another parent",
         [&](Scene& s) { wall(s)->set_parent(s.find("Other"), false); }, 6.5f},
    };
    for (const Case& c : cases) {
        auto e = engine_with_scene([](Scene& s) {
            GameObject& root = s.create("Root");
            GameObject& holder = s.create("Holder", &root);
            s.create("Other").local_position = {2, 0, 0};
            solid_box(s, "Wall", {5, 0, 0}, {1, 1, 1}, {0, 0, 0}, &holder);
        });
        steps(*e, 1);
        c.apply(e->scene());
        steps(*e, 1);
        const auto hit =
            e->physics().raycast({0, 0, 0}, {1, 0, 0}, 20, ~layers::mask(9), QueryTriggers::Ignore);
        if (c.distance == 0) {
            EXPECT_FALSE(hit) << c.change;
            continue;
        }
        ASSERT_TRUE(hit) << c.change;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.change;
    }
}

// A step looks at the static colliders that changed since the step before and at no other:
// a wall that never moves costs nothing, whatever moves elsewhere.
TEST(PhysicsUpkeep, AStepLooksOnlyAtStaticCollidersThatChanged) {
    constexpr int kOnShelf = 40;
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        size_t looked_at;
    };
    auto first = [](Scene& s) { return s.find("Shelf")->children().front(); };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 0},
        {"one box moved", [&](Scene& s) { first(s)->local_position.set_y(1); }, 1},
        {"one box moved twice",
         [&](Scene& s) {
             first(s)->local_position.set_y(1);
             first(s)->local_position.set_y(2);
         },
         1},
        {"the shelf moved", [](Scene& s) { s.find("Shelf")->local_position.set_z(1); }, kOnShelf},
        {"the shelf and a box on it moved",
         [&](Scene& s) {
             first(s)->local_position.set_y(1);
             s.find("Shelf")->local_position.set_z(1);
         },
         kOnShelf},
        {"a box resized", [&](Scene& s) { first(s)->get<BoxCollider>()->size.set_y(2); }, 1},
        {"a box's material",
         [&](Scene& s) {
             first(s)->get<BoxCollider>()->material = std::make_shared<PhysicsMaterial>();
         },
         1},
        {"a box's layer", [&](Scene& s) { first(s)->layer = 3; }, 1},
        {"the lone wall's parent changed",
         [](Scene& s) { s.find("Lone")->set_parent(s.find("Shelf")); }, 1},
        {"an object without colliders moved",
         [](Scene& s) {
             s.find("Lamp")->local_position = {1, 1, 1};
         },
         0},
        {"the ball rolled on its own",
         [](Scene& s) {
             s.find("Ball")->get<Rigidbody>()->set_velocity({1, 0, 0});
         },
         0},
        {"a box switched off and on",
         [&](Scene& s) {
             first(s)->SetActive(false);
             s.find("Shelf")->children().front()->SetActive(true);
         },
         1},
        {"a box made",
         [](Scene& s) {
             solid_box(s, "New", {0, 5, 0}, {1, 1, 1});
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto e = engine_with_scene([](Scene& s) {
            testing::floor_box(s);
            GameObject& shelf = s.create("Shelf");
            for (int i = 0; i < kOnShelf; ++i)
                solid_box(s, "Box", {float(i), 3, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, &shelf);
            solid_box(s, "Lone", {0, 3, 9}, {1, 1, 1});
            s.create("Lamp");
            testing::ball(s, "Ball", {0, 1, 5});
        });
        steps(*e, 1);
        EXPECT_EQ(e->physics().statics_looked_at(), kOnShelf + 2u) << "all of them, placed";
        steps(*e, 1);
        EXPECT_EQ(e->physics().statics_looked_at(), 0u);
        c.apply(e->scene());
        // Queries between steps see bodies at once but leave the statics to the step.
        e->physics().raycast({0, 1, 0}, {1, 0, 0}, 5, layers::kAll, QueryTriggers::Ignore);
        steps(*e, 1);
        EXPECT_EQ(e->physics().statics_looked_at(), c.looked_at);
    }
}

// A body's own collider is shaped by the scales above it; its pose is the body's.
TEST(PhysicsQuery, ABodysColliderIsRebuiltWhenItsScaleChanges) {
    Rigidbody* body = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& holder = s.create("Holder");
        GameObject& o = solid_box(s, "Crate", {5, 0, 0}, {1, 1, 1}, {0, 0, 0}, &holder);
        body = &o.add<Rigidbody>();
        body->is_kinematic = true;
    });
    auto hit_at = [&] {
        auto hit =
            e->physics().raycast({0, 0, 0}, {1, 0, 0}, 20, layers::kAll, QueryTriggers::Ignore);
        return hit ? hit->distance : 0.0f;
    };
    steps(*e, 1);
    EXPECT_NEAR(hit_at(), 4.5f, 1e-3f);
    body->object().local_scale.set_x(3);
    EXPECT_NEAR(hit_at(), 3.5f, 1e-3f);
    body->object().parent()->local_scale.set_x(2);  // the crate is now at x = 10, 6 wide
    EXPECT_NEAR(hit_at(), 7.0f, 1e-3f);
    body->object().get<BoxCollider>()->center.set_x(-0.5f);
    EXPECT_NEAR(hit_at(), 4.0f, 1e-3f);
}

TEST(PhysicsQuery, OverlapsListEveryColliderInTheSphere) {
    auto e = engine_with_scene([](Scene& s) {
        solid_box(s, "A", {0, 0, 0}, {1, 1, 1});
        solid_box(s, "B", {1.2f, 0, 0}, {1, 1, 1});
        trigger_box(s, "T", {0, 1.2f, 0}, {1, 1, 1});
        solid_box(s, "Far", {5, 0, 0}, {1, 1, 1});
    });
    auto names = [&](QueryTriggers t) {
        std::vector<std::string> out;
        for (Collider* c : e->physics().overlap_sphere({0.6f, 0.6f, 0}, 0.3f, layers::kAll, t))
            out.push_back(c->object().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(QueryTriggers::Ignore), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(QueryTriggers::Hit), (std::vector<std::string>{"A", "B", "T"}));
}

}  // namespace
}  // namespace hh
