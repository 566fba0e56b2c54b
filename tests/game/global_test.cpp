#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::quiet_config;

struct GlobalTest : ::testing::Test {
    Engine e{quiet_config()};
    SaveStore& s = e.store();
};

TEST_F(GlobalTest, FirstLoadWritesTheFirstLaunchState) {
    Global::FirstLoad(e);
    EXPECT_EQ(s.GetInt("game_was_started"), 1);
    EXPECT_EQ(s.GetString("Input_type"), "MOBILE_input");
    EXPECT_EQ(s.GetInt("Money"), 15);
    EXPECT_FLOAT_EQ(s.GetFloat("camera_sens"), 0.3f);
    EXPECT_FLOAT_EQ(s.GetFloat("mouse_sensitivity"), 1.5f);
    EXPECT_FLOAT_EQ(s.GetFloat("sound"), 1.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("music"), 0.2f);
    EXPECT_EQ(s.GetInt("last_loaded_level"), 1);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_X"), -12.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_Y"), -2.1f);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_Z"), -11.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("Grandfather_pos_Y"), 2.9f);
    EXPECT_EQ(s.GetInt("Coin_15"), 1);
    EXPECT_EQ(s.GetInt("Beans_5"), 1);
    EXPECT_EQ(s.GetInt("Cage_open"), 1);
    EXPECT_TRUE(s.HasKey("Woman_chicken_free"));
    EXPECT_TRUE(s.HasKey("Door_bedroom_2_TV_cabinet"));
    const int shape = s.GetInt("Two_spheres_puzzle_obj_ID");
    EXPECT_TRUE(shape >= 0 && shape <= 2);
    // Keys with types: floats are floats, so an int read of a float key gives 0.
    EXPECT_EQ(s.GetInt("sound"), 0);
    // Nothing is flushed.
    EXPECT_TRUE(s.HasUnsavedChanges());
}

TEST_F(GlobalTest, LoadCreatesOnlyMissingKeysOfItsList) {
    s.SetInt("Money", 7);
    s.SetInt("Coin_3", 0);
    s.SetInt("Water_pistol", 1);
    Global::Load(e);
    EXPECT_EQ(s.GetInt("Money"), 7);
    EXPECT_EQ(s.GetInt("Coin_3"), 0);  // a taken coin stays taken
    EXPECT_EQ(s.GetInt("Water_pistol"), 1);
    EXPECT_EQ(s.GetInt("Coin_14"), 1);
    EXPECT_EQ(s.GetInt("Beans_4"), 1);
    EXPECT_EQ(s.GetString("Input_type"), "MOBILE_input");
    EXPECT_TRUE(s.HasKey("Player_rot_Y"));
    EXPECT_TRUE(s.HasKey("Woman_exp_door_open"));
    EXPECT_TRUE(s.HasKey("Death_ON"));
    // Not on its list: absent keys stay absent.
    for (const char* k : {"Coin_15", "Beans_5", "Woman_chicken_free", "Language", "Cage_open",
                          "Key_0_basement", "Player_pos_X", "game_was_started"})
        EXPECT_FALSE(s.HasKey(k)) << k;
    EXPECT_EQ(s.GetInt("Woman_chicken_free"), 0);
    // The shape is drawn only when missing.
    s.SetInt("Two_spheres_puzzle_obj_ID", 2);
    Global::Load(e);
    EXPECT_EQ(s.GetInt("Two_spheres_puzzle_obj_ID"), 2);
}

TEST_F(GlobalTest, GameOverResetsTheRunAndKeepsCoinsGoodsAndSettings) {
    Global::FirstLoad(e);
    s.SetInt("Money", 99);
    s.SetInt("Coin_4", 0);
    s.SetInt("Beans_2", 0);
    s.SetInt("No_ads", 1);
    s.SetInt("Beans_counter", 3);
    s.SetInt("Challenge_room_unlocked", 1);
    s.SetInt("Language", 1);
    s.SetInt("last_loaded_level", 2);
    s.SetInt("Key_0_basement", 2);
    s.SetInt("Door_basement", 1);
    s.SetInt("Cage_open", 0);
    s.SetInt("Man_pig_free", 1);
    s.SetInt("Woman_chicken_free", 1);
    s.SetInt("Death_ON", 1);
    s.SetFloat("Player_pos_X", 5);
    s.SetFloat("Grandfather_pos_Z", 8);
    Global::Game_over(e);

    EXPECT_EQ(s.GetInt("Money"), 99);
    EXPECT_EQ(s.GetInt("Coin_4"), 0);  // taken coins never come back
    EXPECT_EQ(s.GetInt("Beans_2"), 0);
    EXPECT_EQ(s.GetInt("No_ads"), 1);
    EXPECT_EQ(s.GetInt("Beans_counter"), 3);
    EXPECT_EQ(s.GetInt("Challenge_room_unlocked"), 1);
    EXPECT_EQ(s.GetInt("Language"), 1);
    EXPECT_EQ(s.GetInt("last_loaded_level"), 2);
    EXPECT_EQ(s.GetInt("Key_0_basement"), 0);
    EXPECT_EQ(s.GetInt("Door_basement"), 0);
    EXPECT_EQ(s.GetInt("Cage_open"), 1);  // free, not caged
    EXPECT_EQ(s.GetInt("Man_pig_free"), 0);
    EXPECT_EQ(s.GetInt("Woman_chicken_free"), 0);
    EXPECT_EQ(s.GetInt("Death_ON"), 0);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_X"), -12.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("Grandfather_pos_Z"), 0.0f);
    EXPECT_FALSE(s.HasUnsavedChanges());  // flushed

    s.SetInt("last_loaded_level", 3);
    Global::SaveNull(e);
    EXPECT_EQ(s.GetInt("last_loaded_level"), 1);
    EXPECT_EQ(s.GetInt("Money"), 99);
}

TEST_F(GlobalTest, ThePuzzleShapeIsDrawnAfreshAtEveryReset) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        Global::Game_over(e);
        seen.insert(s.GetInt("Two_spheres_puzzle_obj_ID"));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// A ghost run writes what it picks up and uses as it goes; the story run comes back whole.
TEST_F(GlobalTest, AStoryRunKeptAsideComesBackWholeAfterAGhostRun) {
    Global::FirstLoad(e);
    s.SetInt("Key_0_basement", 1);  // carried in the story run
    s.SetFloat("Player_pos_X", 4.5f);
    s.SetInt("Coin_3", 0);
    s.SetInt("last_loaded_level", 2);  // the story run is on the second level
    Global::Keep_story_run(e);
    EXPECT_FALSE(s.HasUnsavedChanges());

    // The ghost run: the key used, a coin taken, a puzzle solved, coins earned; and a second
    // ghost run started before any Continue keeps the first copy.
    s.SetInt("Key_0_basement", 2);
    s.SetInt("Coin_7", 0);
    s.SetInt("2_rings_puzzle_0", 1);
    s.SetFloat("Player_pos_X", -3.0f);
    s.SetInt("Money", 40);
    Global::SaveNull(e);  // the ghost escaped through the main door
    Global::Keep_story_run(e);
    Global::Restore_story_run(e);

    EXPECT_EQ(s.GetInt("Key_0_basement"), 1);
    EXPECT_EQ(s.GetInt("last_loaded_level"), 2);
    EXPECT_FLOAT_EQ(s.GetFloat("Player_pos_X"), 4.5f);
    EXPECT_EQ(s.GetInt("Coin_3"), 0);
    EXPECT_EQ(s.GetInt("Coin_7"), 1);
    EXPECT_EQ(s.GetInt("2_rings_puzzle_0"), 0);
    EXPECT_EQ(s.GetInt("Money"), 40);  // coins and goods are the player's, not the run's
    EXPECT_FALSE(s.HasKey("Story_run_kept"));
    EXPECT_FALSE(s.HasKey("Story_run/Key_0_basement"));
    EXPECT_FALSE(s.HasUnsavedChanges());

    // Nothing kept: Continue changes nothing.
    const auto before = s.All();
    Global::Restore_story_run(e);
    EXPECT_EQ(s.All(), before);
}

TEST_F(GlobalTest, ANewGameForgetsAKeptStoryRun) {
    Global::FirstLoad(e);
    s.SetInt("Key_0_basement", 1);
    Global::Keep_story_run(e);
    Global::Forget_story_run(e);
    s.SetInt("Key_0_basement", 0);
    Global::Restore_story_run(e);
    EXPECT_EQ(s.GetInt("Key_0_basement"), 0);
    for (const auto& [key, value] : s.All()) EXPECT_NE(key.rfind("Story_run", 0), 0u) << key;
}

// What the story run did not have, the ghost run may have written; it goes again.
TEST_F(GlobalTest, RestoringAKeptStoryRunDeletesTheKeysTheStoryDidNotHave) {
    Global::FirstLoad(e);
    s.DeleteKey("Coin_15");
    s.DeleteKey("Woman_chicken_free");
    s.DeleteKey("Capture_pending");
    Global::Keep_story_run(e);
    s.SetInt("Coin_15", 0);
    s.SetInt("Woman_chicken_free", 1);
    s.SetInt("Capture_pending", 1);
    Global::Restore_story_run(e);
    for (const char* key : {"Coin_15", "Woman_chicken_free", "Capture_pending"})
        EXPECT_FALSE(s.HasKey(key)) << key;
    EXPECT_EQ(s.GetInt("Coin_14"), 1);
}

// Every coin and bean can of the house, the last ones too: taken in the story run and lying
// again for the ghost, or the other way round, each comes back as the story left it.
TEST_F(GlobalTest, TheKeptStoryRunCoversEveryCoinAndBeanCan) {
    std::vector<std::string> pickups;
    for (int i = 0; i <= 15; ++i) pickups.push_back("Coin_" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) pickups.push_back("Beans_" + std::to_string(i));
    for (const std::string& key : pickups) {
        for (const int story : {0, 1}) {
            SCOPED_TRACE(key + " " + std::to_string(story));
            Global::FirstLoad(e);
            s.SetInt(key, story);
            Global::Keep_story_run(e);
            s.SetInt(key, 1 - story);  // the ghost run
            Global::Restore_story_run(e);
            EXPECT_EQ(s.GetInt(key), story);
        }
    }
}

// The mark alone, with no kept copies (a store hand-edited, or left by a build that kept
// nothing): there is nothing to put back, and Continue finds the story as it was saved.
TEST_F(GlobalTest, AStrayKeptMarkWithoutCopiesLeavesTheStoryAsSaved) {
    Global::FirstLoad(e);
    s.SetInt("Key_0_basement", 2);
    s.SetInt("Door_basement", 1);
    s.SetInt("last_loaded_level", 2);
    s.SetFloat("Player_pos_X", 4.5f);
    s.SetInt("Story_run_kept", 1);
    s.Save();
    auto expected = s.All();
    expected.erase("Story_run_kept");
    Global::Restore_story_run(e);
    EXPECT_EQ(s.All(), expected);
    EXPECT_FALSE(s.HasUnsavedChanges());
}

// The first shots now come with every scene's first take-out; an old store's mark of the
// one-time load means nothing any more.
TEST_F(GlobalTest, TheUpgradeDropsTheOldPistolLoadedMark) {
    Global::FirstLoad(e);
    s.SetInt("Water_pistol_loaded", 1);
    s.SetInt("Water_pistol_ammo", 4);
    Global::Load(e);
    EXPECT_FALSE(s.HasKey("Water_pistol_loaded"));
    EXPECT_EQ(s.GetInt("Water_pistol_ammo"), 4);
}

TEST(GlobalLanguage, FirstLoadTakesTheDeviceLanguage) {
    const char* saved = std::getenv("LANG");
    const std::string old = saved ? saved : "";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const auto& [lang, row] : {std::pair{"ru_RU.UTF-8", 1}, std::pair{"de_DE.UTF-8", 0}}) {
        setenv("LANG", lang, 1);
        Engine e{quiet_config()};
        Global::FirstLoad(e);
        EXPECT_EQ(e.store().GetInt("Language"), row) << lang;
    }
    if (saved)
        setenv("LANG", old.c_str(), 1);
    else
        unsetenv("LANG");
}

}  // namespace
}  // namespace hh
