// The renderer's front end keeps its own lists of what to draw, told by the scene as things come
// and go: whatever happens to an object, the next frame shows it as a search of the scene would,
// and nothing of a removed object is touched again.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/render_front_end.h"
#include "support/test_engine.h"

namespace hh {
namespace {

constexpr Vec3 kAhead{0, 0, 6};

void build_view(Scene& s) {
    GameObject& eye = s.create("Eye");
    eye.tag = "MainCamera";
    eye.add<Camera>();
    GameObject& holder = s.create("Holder");
    GameObject& chair = s.create("Chair", &holder);
    chair.local_position = kAhead;
    chair.add<MeshRenderer>();
}

std::vector<std::string> drawn(RenderFrontEnd& front, Engine& e) {
    const DrawList& list = front.build(e.scene(), {100, 100}, 0, 0);
    std::vector<std::string> names;
    for (const MeshDraw& d : list.meshes) names.push_back(d.renderer->object().name);
    return names;
}

bool chair_drawn(RenderFrontEnd& front, Engine& e) {
    const auto names = drawn(front, e);
    return std::find(names.begin(), names.end(), "Chair") != names.end();
}

struct LifeCase {
    std::string name;
    std::function<void(Scene&)> change;
    bool shown;
};

void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryLifeTest : public ::testing::TestWithParam<LifeCase> {};

TEST_P(RegistryLifeTest, NextFrameShowsTheChange) {
    auto e = testing::engine_with_scene(build_view);
    RenderFrontEnd front;
    ASSERT_TRUE(chair_drawn(front, *e));
    GetParam().change(e->scene());
    e->tick(testing::kFrame);  // what is destroyed leaves at the end of the frame
    EXPECT_EQ(chair_drawn(front, *e), GetParam().shown);
}

GameObject& chair(Scene& s) {
    return *s.find_any("Chair");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RegistryLifeTest,
    ::testing::Values(
        LifeCase{"Deactivated", [](Scene& s) { chair(s).SetActive(false); }, false},
        LifeCase{"ParentDeactivated", [](Scene& s) { s.find("Holder")->SetActive(false); }, false},
        LifeCase{"DeactivatedAndBack",
                 [](Scene& s) {
                     chair(s).SetActive(false);
                     chair(s).SetActive(true);
                 },
                 true},
        LifeCase{"RendererDisabled",
                 [](Scene& s) { chair(s).get<MeshRenderer>()->enabled = false; }, false},
        LifeCase{"Destroyed", [](Scene& s) { s.destroy(chair(s)); }, false},
        LifeCase{"ParentDestroyed", [](Scene& s) { s.destroy(*s.find("Holder")); }, false},
        LifeCase{"MovedBehindTheCamera", [](Scene& s) { chair(s).local_position = -kAhead; },
                 false},
        LifeCase{"ReplacedByANewOne",
                 [](Scene& s) {
                     s.destroy(chair(s));
                     GameObject& again = s.create("Chair");
                     again.local_position = kAhead;
                     again.add<MeshRenderer>();
                 },
                 true},
        LifeCase{"CameraDeactivated", [](Scene& s) { s.find("Eye")->SetActive(false); }, false}),
    [](const ::testing::TestParamInfo<LifeCase>& c) { return c.param.name; });

TEST(RenderRegistryTest, KeepsTheScenesOrderWhateverTheOrderOfAdding) {
    auto e = testing::engine_with_scene([](Scene& s) {
        s.create("First");
        s.create("Second");
    });
    RenderFrontEnd front;
    front.build(e->scene(), {100, 100}, 0, 0);
    // The later object's lamp comes first, then one on the earlier object, then a second there.
    e->scene().find("Second")->add<Light>();
    e->scene().find("First")->add<Light>().range = 1;
    e->scene().find("First")->add<Light>().range = 2;
    std::vector<std::string> order;
    for (const auto& entry : front.registry().lights().entries())
        order.push_back(entry.component->object().name +
                        std::to_string(static_cast<int>(entry.component->range)));
    EXPECT_EQ(order, (std::vector<std::string>{"First1", "First2", "Second8"}));
}

TEST(RenderRegistryTest, FollowsANewSceneAndLetsTheOldOneGo) {
    auto e = testing::engine_with_scene(build_view);
    RenderFrontEnd front;
    ASSERT_TRUE(chair_drawn(front, *e));
    e->register_scene(1, "other", [](Scene& s) {
        GameObject& eye = s.create("Eye");
        eye.add<Camera>();
        GameObject& table = s.create("Table");
        table.local_position = kAhead;
        table.add<MeshRenderer>();
    });
    e->load_scene_now(1);
    EXPECT_EQ(drawn(front, *e), (std::vector<std::string>{"Table"}));
    EXPECT_EQ(front.registry().meshes().size(), 1u);
}

TEST(RenderRegistryTest, OutlivedByItsSceneOrOutlivingIt) {
    auto e = testing::engine_with_scene(build_view);
    {
        RenderFrontEnd front;
        drawn(front, *e);
    }
    // The scene no longer tells the front end that is gone.
    e->scene().destroy(chair(e->scene()));
    e->tick(testing::kFrame);
    RenderFrontEnd front;
    drawn(front, *e);
    e.reset();  // the scene goes first
    EXPECT_EQ(front.registry().scene(), nullptr);
    EXPECT_EQ(front.registry().meshes().size(), 0u);
}

// A solid box held by the world is baked with the walls; should it move after all, it is drawn
// on its own from then on, where it now is.
TEST(StaticSceneryTest, WhatMovesLeavesTheBatchesForGood) {
    auto e = testing::engine_with_scene([](Scene& s) {
        build_view(s);
        GameObject& wall = s.create("Wall");
        wall.local_position = {0, 0, 8};
        wall.local_scale = {4, 3, 0.1f};
        wall.add<MeshRenderer>();
        wall.add<BoxCollider>();
    });
    RenderFrontEnd front;
    const DrawList& first = front.build(e->scene(), {100, 100}, 0, 0);
    EXPECT_NE(first.baked_vertices, nullptr);
    EXPECT_GT(first.stats.batches_drawn, 0);
    front.drawn();
    const auto names = drawn(front, *e);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Wall"), 0);

    e->scene().find("Wall")->local_position = {0, 0, 9};
    EXPECT_EQ(drawn(front, *e), (std::vector<std::string>{"Chair", "Wall"}));
    front.drawn();
    e->scene().find("Wall")->local_position = {0, 0, 8};
    EXPECT_EQ(drawn(front, *e), (std::vector<std::string>{"Chair", "Wall"}));
    EXPECT_EQ(front.build(e->scene(), {100, 100}, 0, 0).stats.batches_drawn, 0);
}

}  // namespace
}  // namespace hh
