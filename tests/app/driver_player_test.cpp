#include <gtest/gtest.h>

#include <sstream>

#include "app/driver.h"
#include "engine/ads/ads.h"
#include "engine/physics/physics.h"
#include "engine/save/save_store.h"
#include "engine/ui/joystick.h"
#include "game/core/Global.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct DriverPlayerTest : ::testing::Test {
    // The driver is built from the engine and the stream, so both are declared before it and
    // outlive it.
    Engine e{testing::quiet_config()};
    std::ostringstream out;
    Driver driver{e, out};
    void SetUp() override {
        register_game_scenes(e);
        // The run continues in the living room.
        e.store().SetInt("game_was_started", 1);
        // The distances in the tests are measured from this position: asking for x 5 when the
        // player stands at x 0 is reported as 5.000 away.
        e.store().SetFloat("Player_pos_X", 0);
        e.store().SetFloat("Player_pos_Y", 0.9f);
        e.store().SetFloat("Player_pos_Z", -8);
        prepare_saved_state(e);
        e.load_scene_now(1);
    }
    std::optional<std::string> run(const std::string& line) { return driver.execute(line); }
    GameObject& player() { return *e.scene().find_with_tag("Player"); }
};

TEST_F(DriverPlayerTest, PlayerCommandsReportWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"joystick 1", "two numbers"},
        {"joystick 0 2", "from -1 to 1"},
        {"look 10", "two numbers"},
        {"teleport 1 2 x", "three numbers"},
        {"expect near Player 0 0", "expect near OBJECT X Y Z TOLERANCE"},
        {"expect near Nobody 0 0 0 1", "no object named"},
        {"expect near Player 0 0.9 -8 -1", "expect near OBJECT X Y Z TOLERANCE"},
        {"expect near Player 5 0.9 -8 0.5", "found (0.000, 0.900, -8.000), 5.000 away"},
    };
    run("frames 2");
    for (const Case& c : cases) {
        // An empty optional would mean the bad command was accepted, so that is ruled out before
        // the message is read.
        auto f = run(c.line);
        ASSERT_TRUE(f) << c.line;
        EXPECT_NE(f->find(c.message), std::string::npos) << c.line << ": " << *f;
    }
    EXPECT_FALSE(run("expect near Player 0 0.9 -8 0.05"));
}

TEST_F(DriverPlayerTest, InteractionCommandsReportWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // From the living room nothing of the cellar is in reach.
    const Case cases[] = {
        {"approach Nowhere", "no object named"},
        {"prompt Kitchen_table", "not something the player can use"},
        {"prompt Coin_0", "has no prompt"},
        {"expect prompt Coin_0 true", "found false: it has no prompt"},
        {"expect prompt Coin_0 maybe", "true|false"},
        {"expect inventory Key_0_basement", "found nothing"},
        {"press Nowhere", "no object named"},
        {"press Cage_panel_buttons/42", "no object named"},
        {"press Cage_panel_buttons/0", "off screen"},
        {"slide Camera_sens_slider 1", "no shown object"},  // the pause is closed
        {"slide BUTTON_Pause 1", "not a slider"},
        {"set field Cage_panel_camera_point.Cage_puzzle.bools_AR 101", "cannot write"},
        {"set field Cage_panel_camera_point.Cage_puzzle.checker two", "cannot write"},
        {"set field Cage_panel_camera_point.Cage_puzzle.nothing 1", "no listed field"},
    };
    run("frames 2");
    for (const Case& c : cases) {
        auto f = run(c.line);
        ASSERT_TRUE(f) << c.line;
        EXPECT_NE(f->find(c.message), std::string::npos) << c.line << ": " << *f;
    }
    // With no names given the check asks for an empty inventory, which is what this run holds.
    EXPECT_FALSE(run("expect inventory"));
}

TEST_F(DriverPlayerTest, ASliderIsMovedByAFingerToTheValueAndFieldsAreWritten) {
    run("frames 2");
    // The slider can be reached only while its panel is shown; with the pause closed the same
    // command answers "no shown object".
    ASSERT_FALSE(run("tap BUTTON_Pause"));
    ASSERT_FALSE(run("tap BUTTON_Options"));
    EXPECT_FALSE(run("slide Camera_sens_slider 1.2"));
    EXPECT_NEAR(e.store().GetFloat("camera_sens"), 1.2f, 1e-3f);
    const auto beyond = run("slide Camera_sens_slider 2");
    ASSERT_TRUE(beyond);
    EXPECT_NE(beyond->find("goes from"), std::string::npos) << *beyond;

    // A list of flags is written and read one digit a flag, keeping its length.
    const std::string marks = "Cage_panel_camera_point.Cage_puzzle.bools_AR";
    ASSERT_FALSE(run("set active Cage_panel_camera_point true"));  // draws the marks
    // Nine digits for nine flags. A text of another length, such as 101, is refused with "cannot
    // write".
    EXPECT_FALSE(run("set field " + marks + " 110000001"));
    EXPECT_FALSE(run("expect field " + marks + " == 110000001"));
    // Only the last digit differs from what was written, so a failure here proves the comparison
    // reaches the final flag.
    EXPECT_TRUE(run("expect field " + marks + " == 110000000"));
}

TEST_F(DriverPlayerTest, TheStickStaysHeldUntilChangedAndTeleportPlacesThePlayer) {
    run("frames 2");  // the hub has placed the player
    // Toward the corridor through the living room's archway.
    ASSERT_FALSE(run("teleport 3 0.95 -8"));
    ASSERT_FALSE(run("joystick 0 1"));
    run("wait 1");
    // One second of full stick carries the player from z -8 to about -5. The tolerance also covers
    // the drop from the teleport's height of 0.95 to 0.9.
    EXPECT_FALSE(run("expect near Player 3 0.9 -5 0.15"));
    EXPECT_EQ(e.scene().find_object_of_type<Joystick>()->Direction(), Vec2(0, 1));
    run("joystick 0 0");
    run("wait 1");
    EXPECT_FALSE(run("expect near Player 3 0.9 -5 0.15"));
    EXPECT_EQ(e.scene().find_object_of_type<Joystick>()->Direction(), Vec2(0, 0));
}

// The frame approach runs before it looks around may load a scene, which frees every object of
// the old one: what approach uses is what the new scene holds.
TEST_F(DriverPlayerTest, ApproachLooksThingsUpAgainAfterAFrameThatLoadsAScene) {
    struct Case {
        int scene_loaded;
        std::optional<std::string> failure;  // a part of it; nothing: approached
    };
    const Case cases[] = {
        {1, std::nullopt},
        {0, "no object named Coin_0 any more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene_loaded);
        e.load_scene_now(1);
        run("frames 2");
        e.load_scene(c.scene_loaded);  // at the end of the next frame
        const auto f = run("approach Coin_0");
        EXPECT_EQ(e.active_scene_index(), c.scene_loaded);
        ASSERT_EQ(f.has_value(), c.failure.has_value()) << f.value_or("");
        if (f) {
            EXPECT_NE(f->find(*c.failure), std::string::npos) << *f;
        } else {
            const Vec3 coin = e.scene().find("Coin_0")->position();
            EXPECT_LT(glm::length(player().position() - coin), 2.0f);
        }
    }
}

TEST_F(DriverPlayerTest, TheStickStaysHeldAcrossASceneLoad) {
    run("frames 2");
    ASSERT_FALSE(run("joystick 0.5 1"));
    e.load_scene(1);
    run("frames 2");
    ASSERT_EQ(e.scene_loads(), 2);
    EXPECT_EQ(e.scene().find_object_of_type<Joystick>()->Direction(),
              glm::normalize(Vec2(0.5f, 1)));
    ASSERT_FALSE(run("joystick 0 0"));
    EXPECT_EQ(e.scene().find_object_of_type<Joystick>()->Direction(), Vec2(0, 0));
}

// A video ad lies over the whole screen: the options behind it cannot be reached.
TEST_F(DriverPlayerTest, ASliderUnderSomethingElseIsNotSlid) {
    run("wait 1.5");  // the shop's ads are ready a second after it set them up
    ASSERT_FALSE(run("tap BUTTON_Pause"));
    ASSERT_FALSE(run("tap BUTTON_Options"));
    ASSERT_FALSE(run("slide Camera_sens_slider 0.4"));
    e.ads().Show("rewardedVideo", [](AdResult) {});
    run("frames 1");
    ASSERT_TRUE(e.scene().find("Canvas_Ad"));
    const auto f = run("slide Camera_sens_slider 1.2");
    ASSERT_TRUE(f);
    EXPECT_NE(f->find("slider Camera_sens_slider is covered"), std::string::npos) << *f;
    EXPECT_NEAR(e.store().GetFloat("camera_sens"), 0.4f, 1e-3f);
}

TEST_F(DriverPlayerTest, ScenesWithoutAPlayerSayWhy) {
    e.load_scene_now(0);
    EXPECT_NE(run("joystick 0 1")->find("no movement stick"), std::string::npos);
    EXPECT_NE(run("look 10 0")->find("no look zone"), std::string::npos);
    EXPECT_NE(run("teleport 0 0 0")->find("no player"), std::string::npos);
}

}  // namespace
}  // namespace hh
