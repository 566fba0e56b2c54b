#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "scenes/challenge_door.h"
#include "scenes/scenes.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// The door as the house will have it: in a wall ahead of the player, with the coin shop.
struct ChallengeDoorTest : ::testing::Test, PlayerScene {
    void SetUp() override {
        build([](Scene& s, PlayerScene&) {
            ADS_and_IAP& shop = build_shop_canvas(s);
            place_challenge_door(s, {{0, 0, 4}, math::euler(0, 180, 0)}, &shop);
        });
        // A bare scene under index 3 gives the door something to load.
        e->register_scene(3, "challenge", [](Scene& s) { s.create("Rooms"); });
        // Exactly the price, so paying leaves 0 and cancelling leaves 35.
        store().SetInt("Money", 35);
        seconds(3.1);  // past the shop's loading cover
    }
    bool dialog_shown() { return object("Challenge_door_ui").active_in_hierarchy(); }
};

TEST_F(ChallengeDoorTest, ThePromptOpensTheDialogAndCancelKeepsTheChallengeUnlocked) {
    ok("approach Challenge_room_door_point");
    ok("prompt Challenge_room_door_point");
    EXPECT_TRUE(dialog_shown());
    // Game time stands still behind the dialog, and cancelling has to start it again.
    EXPECT_EQ(e->time_scale(), 0);
    ok("expect text Button_Enter_to_Challenge_room_text \"Enter the challenge room (35 coins)\"");
    ok("tap Button_Cancel");
    EXPECT_FALSE(dialog_shown());
    EXPECT_EQ(e->time_scale(), 1);
    EXPECT_EQ(store().GetInt("Challenge_room_unlocked"), 1);
    EXPECT_EQ(store().GetInt("Money"), 35);
    ok("expect scene 1");
}

TEST_F(ChallengeDoorTest, EnteringPaysThePriceAndLoadsTheChallenge) {
    ok("approach Challenge_room_door_point");
    ok("prompt Challenge_room_door_point");
    ok("tap Button_Enter_to_Challenge_room");
    ok("expect scene 3");
    EXPECT_EQ(store().GetInt("Money"), 0);
}

}  // namespace
}  // namespace hh
