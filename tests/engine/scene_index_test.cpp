// The scene's look-ups by type and its list of moved objects: both are kept as things change,
// so each is checked against what a walk over the whole scene would say.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/collider.h"
#include "engine/render/render_components.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// What find_objects_of_type answered when it walked every component of every object.
template <class T>
std::vector<T*> walked(const Scene& s, bool include_inactive) {
    std::vector<T*> out;
    for (const auto& o : s.objects()) {
        if (o->destroyed() || (!include_inactive && !o->active_in_hierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void expect_index_matches_walk(const Scene& s) {
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "inactive included" : "active only");
        EXPECT_EQ(s.find_objects_of_type<T>(inactive), walked<T>(s, inactive));
        const auto all = walked<T>(s, inactive);
        EXPECT_EQ(s.find_object_of_type<T>(inactive), all.empty() ? nullptr : all.front());
    }
}

void expect_all_match(const Scene& s) {
    {
        SCOPED_TRACE("Collider, a base of several kinds");
        expect_index_matches_walk<Collider>(s);
    }
    {
        SCOPED_TRACE("BoxCollider, one kind");
        expect_index_matches_walk<BoxCollider>(s);
    }
    {
        SCOPED_TRACE("Camera");
        expect_index_matches_walk<Camera>(s);
    }
    {
        SCOPED_TRACE("Component, everything");
        expect_index_matches_walk<Component>(s);
    }
}

GameObject& with_box(Scene& s, const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    o.add<BoxCollider>();
    return o;
}

TEST(SceneIndex, LookUpsByTypeAnswerAsAWalkOverTheSceneWouldAsItChanges) {
    struct Step {
        const char* name;
        std::function<void(Engine&)> change;
    };
    auto scene = [](Engine& e) -> Scene& { return e.scene(); };
    const Step steps[] = {
        {"as built", [](Engine&) {}},
        {"an object made in play", [&](Engine& e) { with_box(scene(e), "Late"); }},
        {"a component added to the oldest object",
         [&](Engine& e) { scene(e).find("Room")->add<SphereCollider>(); }},
        {"a camera added between boxes", [&](Engine& e) { scene(e).find("A")->add<Camera>(); }},
        {"a parent switched off", [&](Engine& e) { scene(e).find("Room")->SetActive(false); }},
        {"switched on again", [&](Engine& e) { scene(e).find_any("Room")->SetActive(true); }},
        {"an object destroyed, same frame",
         [&](Engine& e) { scene(e).destroy(*scene(e).find("A")); }},
        {"and removed at the end of the frame", [](Engine& e) { e.tick(testing::kFrame); }},
        {"a child moved to another parent",
         [&](Engine& e) { scene(e).find("B")->set_parent(scene(e).find("Late")); }},
        {"a whole branch destroyed and removed",
         [&](Engine& e) {
             scene(e).destroy(*scene(e).find("Late"));
             e.tick(testing::kFrame);
         }},
        {"made again after the removal", [&](Engine& e) { with_box(scene(e), "A"); }},
    };
    auto e = testing::engine_with_scene([](Scene& s) {
        GameObject& room = with_box(s, "Room");
        with_box(s, "A", &room).add<SphereCollider>();
        with_box(s, "B", &room);
        s.create("Eye").add<Camera>();
    });
    // Asked once before anything changes, so every later step updates the lists.
    expect_all_match(e->scene());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*e);
        expect_all_match(e->scene());
    }
}

TEST(SceneIndex, ALookUpFirstAskedAfterChangesSeesThemAll) {
    auto e = testing::engine_with_scene([](Scene& s) { with_box(s, "Room"); });
    with_box(e->scene(), "Late").SetActive(false);
    e->scene().destroy(*e->scene().find("Room"));
    e->tick(testing::kFrame);
    expect_all_match(e->scene());
}

// Which objects a drain reports: each changed one once, and not one below another that changed.
TEST(MovedObjects, EveryWayOfMovingIsNoticedOnceAtTheTopOfWhatMoved) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, {}},
        {"a position written",
         [](Scene& s) {
             s.find("Leaf")->local_position = {1, 0, 0};
         },
         {"Leaf"}},
        {"one component written",
         [](Scene& s) { s.find("Leaf")->local_position.set_y(2); },
         {"Leaf"}},
        {"added to",
         [](Scene& s) {
             s.find("Leaf")->local_position += Vec3{0, 1, 0};
         },
         {"Leaf"}},
        {"a rotation",
         [](Scene& s) {
             s.find("Mid")->set_euler_angles({0, 90, 0});
         },
         {"Mid"}},
        {"a scale",
         [](Scene& s) {
             s.find("Mid")->local_scale = {2, 2, 2};
         },
         {"Mid"}},
        {"a world position",
         [](Scene& s) {
             s.find("Leaf")->set_position({3, 3, 3});
         },
         {"Leaf"}},
        {"a layer", [](Scene& s) { s.find("Leaf")->layer = 4; }, {"Leaf"}},
        {"a new parent", [](Scene& s) { s.find("Leaf")->set_parent(s.find("Other")); }, {"Leaf"}},
        {"a leaf, then its root",
         [](Scene& s) {
             s.find("Leaf")->local_position = {1, 0, 0};
             s.find("Root")->local_position = {1, 0, 0};
         },
         {"Root"}},
        {"two apart, twice each",
         [](Scene& s) {
             for (int i = 0; i < 2; ++i) {
                 s.find("Leaf")->local_position = {float(i), 0, 0};
                 s.find("Other")->local_position = {float(i), 0, 0};
             }
         },
         {"Leaf", "Other"}},
        {"a copy of a position written",
         [](Scene& s) {
             auto copy = s.find("Leaf")->local_position;
             copy = {5, 5, 5};
             EXPECT_EQ(s.find("Leaf")->local_position.value(), Vec3(0, 0, 0));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = testing::engine_with_scene([](Scene& s) {
            GameObject& root = s.create("Root");
            GameObject& mid = s.create("Mid", &root);
            s.create("Leaf", &mid);
            s.create("Other");
        });
        Scene& s = e->scene();
        s.drain_moved([](GameObject&) {});  // what the build placed
        c.change(s);
        std::vector<std::string> reported;
        s.drain_moved([&](GameObject& o) { reported.push_back(o.name); });
        std::sort(reported.begin(), reported.end());
        EXPECT_EQ(reported, c.reported);
        reported.clear();
        s.drain_moved([&](GameObject& o) { reported.push_back(o.name); });
        EXPECT_TRUE(reported.empty()) << "a drain starts a new list";
    }
}

TEST(MovedObjects, AnObjectDestroyedAfterMovingLeavesTheList) {
    auto e = testing::engine_with_scene([](Scene& s) { s.create("Crate"); });
    Scene& s = e->scene();
    s.drain_moved([](GameObject&) {});
    s.find("Crate")->local_position = {1, 0, 0};
    s.destroy(*s.find("Crate"));
    e->tick(testing::kFrame);  // removed; under the sanitizers a stale entry would be read here
    int reported = 0;
    s.drain_moved([&](GameObject&) { ++reported; });
    EXPECT_EQ(reported, 0);
}

TEST(SceneStructure, TheVersionMovesWithTheHierarchysShapeOnly) {
    auto e = testing::engine_with_scene([](Scene& s) {
        s.create("Parent");
        s.create("Child");
    });
    Scene& s = e->scene();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool changes_shape;
    };
    const Case cases[] = {
        {"a move",
         [&] {
             s.find("Child")->local_position = {1, 2, 3};
         },
         false},
        {"a new parent", [&] { s.find("Child")->set_parent(s.find("Parent")); }, true},
        {"switched off", [&] { s.find("Child")->SetActive(false); }, true},
        {"switched off again", [&] { s.find_any("Child")->SetActive(false); }, false},
        {"a component", [&] { s.find("Parent")->add<Camera>(); }, true},
        {"a new object", [&] { s.create("New"); }, true},
        {"destroyed", [&] { s.destroy(*s.find("New")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = s.structure_version();
        c.change();
        EXPECT_EQ(s.structure_version() != before, c.changes_shape);
    }
}

}  // namespace
}  // namespace hh
