#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::Logged;
using testing::quiet_config;

struct Counter {
    int value = 0;
};

class Loader : public Behaviour {
    HH_BEHAVIOUR(Loader)
  public:
    int next = 0;
    bool destroyed_seen = false;
    // Points outside the behaviour, because the result is read after the behaviour itself is gone.
    bool* destroyed_flag = nullptr;
    void Update() override {
        if (input().GetKeyDown(Key::L)) engine().load_scene(next);
    }
    void OnDestroy() override {
        if (destroyed_flag) *destroyed_flag = true;
    }
};

struct SceneLoadTest : ::testing::Test {
    Engine e{quiet_config()};
    bool menu_destroyed = false;
    void SetUp() override {
        e.register_scene(0, "menu", [this](Scene& s) {
            Loader& l = s.create("Menu").add<Loader>();
            l.next = 1;
            l.destroyed_flag = &menu_destroyed;
        });
        e.register_scene(1, "house", [](Scene& s) { s.create("House").add<Loader>().next = 7; });
        // Loads at once, so each test starts in the menu without spending a tick.
        e.load_scene_now(0);
    }
};

TEST_F(SceneLoadTest, LoadHappensAtTheEndOfTheFrameAndKeepsTheSharedState) {
    // The class-wide value, the store and the time scale belong to the engine, not to the scene,
    // and must outlast the switch.
    e.class_wide<Counter>().value = 3;
    e.store().SetInt("Money", 40);
    e.set_time_scale(0.5);
    e.input().key_tap(Key::L);
    e.tick(kFrame);
    EXPECT_EQ(e.active_scene_index(), 1);
    EXPECT_TRUE(menu_destroyed);
    EXPECT_EQ(e.scene().find("Menu"), nullptr);
    EXPECT_NE(e.scene().find("House"), nullptr);
    EXPECT_EQ(e.class_wide<Counter>().value, 3);
    EXPECT_EQ(e.store().GetInt("Money"), 40);
    EXPECT_DOUBLE_EQ(e.time_scale(), 0.5);
}

TEST_F(SceneLoadTest, AnUnknownSceneLoadsTheStartMenuWithAClearError) {
    e.input().key_tap(Key::L);
    e.tick(kFrame);  // to the house, whose L asks for scene 7
    e.input().key_tap(Key::L);
    e.tick(kFrame);
    EXPECT_EQ(e.active_scene_index(), 0);
    EXPECT_TRUE(
        Logged(e.log(), Log::Level::Error, "No scene with build index 7; loading the start menu"));
    // And the game goes on.
    e.run_frames(10);
    EXPECT_NE(e.scene().find("Menu"), nullptr);
}

}  // namespace
}  // namespace hh
