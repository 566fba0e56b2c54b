/*
 * Plays a scripted visit to the test wing through the script driver, and checks the messages the
 * driver gives when an interaction command cannot be met. The fixture builds the wing into a
 * player scene. One test feeds it a whole script and wants exit code zero, while the other runs
 * single lines and reads the failure text that comes back. The long script depends on its order,
 * because each step leans on the items, doors and money left by the ones before.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "scenes/test_wing.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// The wing with the player in the middle of its room, played through the driver.
struct TestWingScript : ::testing::Test, PlayerScene {
    void SetUp() override {
        build([](Scene& s, PlayerScene&) { build_test_wing(s, {0, 0, 0}); });
    }
    // The script text is wrapped in a stream, so no file is opened here; the file name is just an
    // argument beside it. A result of 0 means every line passed.
    int play(const std::string& script) {
        std::istringstream in(script);
        return driver->run(in, "wing.hhs", false);
    }
};

// Money traces the coins: 0 at the start, 1 after Coin_0, 2 after Coin_1, 1 once a coin is thrown
// and 2 when it is picked up. The waits let doors and camera moves finish before the next line
// looks at them.
TEST_F(TestWingScript, KeyCoinsLockedDoorHidingInspectionAndAThrownCoin) {
    const char* script = R"(
set Coin_0 int 1
set Coin_1 int 1
set Beans_0 int 1
set Money int 0
set Start_hint_in_house int 1
frames 2
approach Key_0_basement
expect prompt Key_0_basement true
prompt Key_0_basement
expect inventory Key_0_basement
approach Coin_0
prompt Coin_0
expect key Money == 1
# The coin in the cabinet shows its prompt only once the sliding door is open.
approach Coin_1
expect prompt Coin_1 false
approach Cabinet_sliding_door_interaction_point
prompt Cabinet_sliding_door_interaction_point
wait 1.2
approach Coin_1
expect prompt Coin_1 true
prompt Coin_1
expect key Money == 2
# The key is used on the first tap, the door opens on the second.
approach Door_basement_interaction_point
prompt Door_basement_interaction_point
expect text down_text "You used the key."
expect inventory
expect field Door_basement.Door.canBeOpenedNow == true
expect field Door_basement.Door.open == false
prompt Door_basement_interaction_point
wait 1.5
expect field Door_basement.Door.open == true
approach Beans_0
prompt Beans_0
expect inventory Beans
expect key Beans_counter == 1
# Hiding in the wardrobe of the side room, and out again.
approach Door_wing_interior_interaction_point
prompt Door_wing_interior_interaction_point
wait 1.5
approach Wardrobe_0
prompt Wardrobe_0
wait 0.7
expect field Player.PLAYER.player_hid == true
expect prompt Wardrobe_0 false
tap Button_Return_camera
wait 0.7
expect field Player.PLAYER.player_hid == false
expect field Player.PLAYER.block_all_control == false
# Inspecting the music box and putting it back.
approach Music_box
prompt Music_box
expect active Button_Back_from_inspection true
expect field Player.PLAYER.block_all_control == true
tap Button_Back_from_inspection
expect field Player.PLAYER.block_all_control == false
# A coin thrown toward the table, picked up again.
tap Throw_coin_Button
expect key Money == 1
wait 2
approach Thrown_coin
prompt Thrown_coin
expect key Money == 2
expect key Coin_0 == 0
expect key Coin_1 == 0
expect key Beans_0 == 0
expect key Key_0_basement == 2
)";
    // The driver's output is attached so that a failure shows which script line stopped it.
    EXPECT_EQ(play(script), 0) << out.str();
}

TEST_F(TestWingScript, TheInteractionCommandsSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is only a fragment, searched for inside the full failure text, so the wording
    // around it may change freely. No line approaches Coin_0 first.
    const Case cases[] = {
        {"approach Nowhere", "no object named"},
        {"prompt Wing_table", "not something the player can use"},
        {"prompt Coin_0", "has no prompt"},
        {"expect prompt Coin_0 true", "found false: it has no prompt"},
        {"expect prompt Coin_0 maybe", "true|false"},
        {"expect inventory Key_0_basement", "found nothing"},
    };
    frames(2);
    for (const Case& c : cases) {
        const auto failure = run(c.line);
        // Must stop the test here, since the next check dereferences the failure.
        ASSERT_TRUE(failure) << c.line;
        EXPECT_NE(failure->find(c.message), std::string::npos) << c.line << ": " << *failure;
    }
    // With no item named, the command expects an empty inventory, which still holds because none
    // of the failed lines picked anything up.
    ok("expect inventory");
}

}  // namespace
}  // namespace hh
