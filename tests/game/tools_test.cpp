#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/particles.h"
#include "engine/save/save_store.h"
#include "game/interaction/Beans_farting.h"
#include "game/interaction/Water_pistol.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

struct ToolsTest : ::testing::Test, PlayerScene {
    void own_pistol(int ammo) {
        store().SetInt("Water_pistol", 1);
        store().SetInt("Water_pistol_ammo", ammo);
    }
    void take_out_pistol() {
        ok("tap Inventory_Button");
        ok("tap Water_pistol_button");
        ok("tap Inventory_Button");
        frames(1);
    }
    int ammo() { return store().GetInt("Water_pistol_ammo"); }
    std::string ammo_text() { return ui.tools.ammo_text->text; }
    int sprays() { return ui.tools.water_pistol->water_spray_sound->play_count(); }
    size_t water_in_air() { return ui.tools.jet->get<ParticleSystem>()->live_particles().size(); }
    GameObject* cloud() { return scene().find_any("Beans_farting"); }
};

// Each scene's first take-out tops the pistol up to ten shots; what was bought beyond that is
// never thrown away.
TEST_F(ToolsTest, EachScenesFirstTakeOutTopsThePistolUpToTenAndKeepsMore) {
    struct Case {
        const char* name;
        int ammo;
        int after_take_out;
        int after_reload;  // two shots later, the scene entered again
    };
    const Case cases[] = {
        {"a new pistol gets ten shots", 0, 10, 10},
        {"a few shots left are topped up", 3, 10, 10},
        {"ten bought shots are kept", 10, 10, 10},
        {"more than ten are kept", 14, 14, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        own_pistol(c.ammo);
        frames(2);
        take_out_pistol();
        EXPECT_EQ(ammo(), c.after_take_out);
        EXPECT_EQ(ammo_text(), std::to_string(c.after_take_out));
        EXPECT_FALSE(store().HasKey("Water_pistol_loaded"));
        ok("tap BUTTON_Shot");
        ok("key F");  // a keyboard fires like the button
        EXPECT_EQ(ammo(), c.after_take_out - 2);
        EXPECT_FALSE(store().HasUnsavedChanges());
        take_out_pistol();  // put away and out again in the same scene: no top-up
        take_out_pistol();
        EXPECT_EQ(ammo(), c.after_take_out - 2);

        e->load_scene_now(1);  // the same scene once more, as a restart or the elevator does
        frames(2);
        take_out_pistol();
        EXPECT_EQ(ammo(), c.after_reload);
        EXPECT_EQ(ammo_text(), std::to_string(c.after_reload));
    }
}

TEST_F(ToolsTest, TheLastShotSpraysOnceAndThenThePistolAsksForAmmo) {
    build();
    own_pistol(0);
    frames(2);
    take_out_pistol();
    EXPECT_TRUE(object("BUTTON_Shot").active_in_hierarchy());
    for (int shot = 0; shot < 9; ++shot) ok("tap BUTTON_Shot");
    seconds(1);  // that water has come down
    EXPECT_EQ(ammo_text(), "1");
    const int sprayed = sprays();
    ok("tap BUTTON_Shot");
    EXPECT_EQ(ammo_text(), "0");
    EXPECT_EQ(sprays(), sprayed + 1);
    EXPECT_GT(water_in_air(), 0u);
    seconds(1);  // the water has come down
    EXPECT_EQ(water_in_air(), 0u);

    ok("tap BUTTON_Shot");
    EXPECT_EQ(down_text(), "You need ammo!");
    EXPECT_EQ(sprays(), sprayed + 1);
    EXPECT_EQ(water_in_air(), 0u);
    EXPECT_EQ(ammo(), 0);
}

TEST_F(ToolsTest, NoShotIsSpentWhileControlIsBlocked) {
    build();
    own_pistol(15);
    frames(2);
    take_out_pistol();
    hub().Block_all_control();
    ok("tap BUTTON_Shot");
    ok("key F");
    EXPECT_EQ(ammo(), 15);
    EXPECT_EQ(sprays(), 0);
    hub().Unblock_all_control();
    ok("tap BUTTON_Shot");
    EXPECT_EQ(ammo(), 14);
}

TEST_F(ToolsTest, ABeanDoseIsSpentOnlyOnACloudThatIsMade) {
    build();
    store().SetInt("Beans_counter", 2);
    frames(2);
    ok("tap Inventory_Button");
    // Copied before the hub's own is cleared, so that the second half can put it back and see the
    // same tap spend a dose.
    const Scene::Recipe cloud_template = hub().beans_farting;
    hub().beans_farting = nullptr;  // a scene without the template
    ok("tap Beans_button");
    EXPECT_EQ(store().GetInt("Beans_counter"), 2);
    EXPECT_EQ(cloud(), nullptr);
    hub().beans_farting = cloud_template;
    ok("tap Beans_button");
    EXPECT_EQ(store().GetInt("Beans_counter"), 1);
    EXPECT_NE(cloud(), nullptr);
}

// The waits add up as 5 x 0.5 + 0.6 + 1 + 13.8 = 17.9 s, with the cloud still there, and 0.2 s
// more takes it past 18.
TEST_F(ToolsTest, TheCloudSettlesWhereThePlayerRanToAndIsGoneEighteenSecondsAfterTheBeans) {
    build();
    store().SetInt("Beans_counter", 1);
    frames(2);
    ok("tap Inventory_Button");
    ok("tap Beans_button");
    frames(1);
    GameObject* gas = cloud();
    ASSERT_NE(gas, nullptr);
    auto* b = gas->get<Beans_farting>();
    // While it travels the cloud has neither collider nor effect; both must be on once it has
    // settled.
    EXPECT_FALSE(b->my_collider->enabled());
    EXPECT_FALSE(b->effect->active_self());
    // Running away: the cloud keeps up while it travels.
    for (int step = 1; step <= 5; ++step) {
        ok("teleport 0 0.9 " + std::to_string(step));
        seconds(0.5);
        EXPECT_NEAR(gas->position().z, static_cast<float>(step), 0.05f);
    }
    const Vec3 reached = rig.body->position();
    seconds(0.6);  // three seconds after the beans
    // With no parent the cloud no longer follows anyone, so the teleport to z = -6 must leave it
    // at the point reached.
    EXPECT_EQ(gas->parent(), nullptr);
    EXPECT_TRUE(b->my_collider->enabled());
    EXPECT_TRUE(b->effect->active_in_hierarchy());
    ok("teleport 0 0.9 -6");
    seconds(1);
    EXPECT_NEAR(glm::length(gas->position() - reached), 0, 0.05f);
    EXPECT_NE(cloud(), nullptr);
    seconds(13.8);  // 17.9 s after the beans
    EXPECT_NE(cloud(), nullptr);
    seconds(0.2);
    // Looked up by name again, since the object behind gas should no longer exist.
    EXPECT_EQ(cloud(), nullptr);
}

}  // namespace
}  // namespace hh
