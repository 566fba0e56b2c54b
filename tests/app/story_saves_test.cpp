// The story on a store on disk, played through the driver in the real scenes: each story step
// reaches the disk whole, whatever save comes next; every way out of a scene saves the run the
// same way; and a run lost at the game-over panel stays lost, however the game is left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using Keys = std::map<std::string, int>;

struct StorySavesTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("hh_story_saves_" + std::to_string(getpid()));
    std::unique_ptr<Engine> e;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        driver.reset();
        e.reset();
        fs::remove_all(dir);
    }
    std::string path() const { return (dir / "store.db").string(); }

    // A game started on the store in the data directory, as the application starts it.
    void open() {
        driver.reset();
        e.reset();
        EngineConfig config = testing::quiet_config();
        config.store_path = path();
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        prepare_saved_state(*e);
        driver = std::make_unique<Driver>(*e, out);
    }
    // SCENE opened on a store holding KEYS, with its pursuers out of the way unless WITH_THEM.
    void start(int scene, const Keys& keys, bool with_them = false) {
        open();
        e->store().SetInt("Start_hint_in_house", 1);
        for (const auto& [key, value] : keys) e->store().SetInt(key, value);
        e->store().Save();
        e->load_scene_now(scene);
        run("frames 2");
        if (with_them) return;
        if (scene == kHouseScene) run("set active Grandfather false");
        if (scene == kSecondLevelScene) {
            run("set active Robot_ELECTRO false");
            run("set active Robot_GRID false");
        }
        run("wait 3.1");  // the loading cover lifts
    }
    void run(const std::string& line) {
        const auto failure = driver->execute(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
    void play(const std::string& script) {
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            const auto failure = driver->execute(line);
            ASSERT_FALSE(failure) << line << ": " << *failure;
        }
    }
    // What a game killed now would find: the file as the last commit left it.
    Keys on_disk(const Keys& watched) const {
        Log log;
        log.set_stderr(false);
        SaveStore disk(path(), log);
        Keys found;
        for (const auto& [key, value] : watched) found[key] = disk.GetInt(key);
        return found;
    }
    float on_disk_float(const std::string& key) const {
        Log log;
        log.set_stderr(false);
        SaveStore disk(path(), log);
        return disk.GetFloat(key);
    }
};

std::string describe(const Keys& keys) {
    std::string text;
    for (const auto& [key, value] : keys) text += key + "=" + std::to_string(value) + " ";
    return text;
}

// ---- a story step is one change ----

TEST_F(StorySavesTest, EveryStoryStepReachesTheDiskWholeWhateverSaveComesNext) {
    struct Step {
        const char* name;
        int scene;
        Keys given;   // the store before the step, besides its own keys
        Keys before;  // the step's keys before it
        Keys after;   // and after it
        const char* script;
    };
    const Step steps[] = {
        {"the cellar key on the cellar door",
         kHouseScene,
         {},
         {{"Key_0_basement", 1}, {"Door_basement", 0}},
         {{"Key_0_basement", 2}, {"Door_basement", 1}},
         "teleport -3.4 0.95 -5.4\napproach Door_basement_interaction_point\n"
         "prompt Door_basement_interaction_point"},
        {"the children's key on their door",
         kHouseScene,
         {{"Door_basement", 1}},
         {{"Key_1_children", 1}, {"Door_children", 0}},
         {{"Key_1_children", 2}, {"Door_children", 1}},
         "approach Door_children_interaction_point\nprompt Door_children_interaction_point"},
        {"the computer key on the first computer room",
         kHouseScene,
         {{"Door_basement", 1}},
         {{"Key_2_computer", 1}, {"Door_computer_1", 0}},
         {{"Key_2_computer", 2}, {"Door_computer_1", 1}},
         "approach Door_computer_1_interaction_point\nprompt Door_computer_1_interaction_point"},
        {"the bedroom key on bedroom 2",
         kHouseScene,
         {{"Door_basement", 1}},
         {{"Key_3_bedroom_2", 1}, {"Door_bedroom_2", 0}},
         {{"Key_3_bedroom_2", 2}, {"Door_bedroom_2", 1}},
         "approach Door_bedroom_2_interaction_point\nprompt Door_bedroom_2_interaction_point"},
        {"the water on the fire",
         kHouseScene,
         {{"Door_basement", 1}},
         {{"Water_bottle", 1}, {"Fireplace_fire_extinguished", 0}},
         {{"Water_bottle", 2}, {"Fireplace_fire_extinguished", 1}},
         "approach Fireplace_interaction_point\nprompt Fireplace_interaction_point"},
        {"the battery into the control room's door",
         kSecondLevelScene,
         {{"Nano_battery_charged", 1}},
         {{"Nano_battery", 1}, {"Nano_battery_iserted_on_door", 0}},
         {{"Nano_battery", 2}, {"Nano_battery_iserted_on_door", 1}},
         "approach Nano_battery_on_door_point\nprompt Nano_battery_on_door_point"},
        {"the man's keycard on his door",
         kSecondLevelScene,
         {},
         {{"Man_exp_door_keycard", 1}, {"Man_exp_door_open", 0}},
         {{"Man_exp_door_keycard", 2}, {"Man_exp_door_open", 1}},
         "approach Man_exp_door_keycard_reader\nprompt Man_exp_door_keycard_reader"},
        {"a can of beans picked up",
         kHouseScene,
         {{"Door_basement", 1}},
         {{"Beans_5", 1}, {"Beans_counter", 0}, {"Beans", 0}},
         {{"Beans_5", 0}, {"Beans_counter", 1}, {"Beans", 1}},
         "approach Beans_5\nprompt Beans_5"},
        {"the last dose wakes the man",
         kSecondLevelScene,
         {{"Man_exp_door_keycard", 2},
          {"Man_exp_door_open", 1},
          {"Man_pig_puzzle_solved", 1},
          {"Man_pig_open", 1}},
         {{"Adrenalin", 1}, {"Adrenalin_counter", 1}, {"Man_pig_free", 0}},
         {{"Adrenalin", 0}, {"Adrenalin_counter", 0}, {"Man_pig_free", 1}},
         "approach Man_pig_adrenalin_point\nprompt Man_pig_adrenalin_point"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Keys given = step.given;
        given.insert(step.before.begin(), step.before.end());
        start(step.scene, given);
        ASSERT_EQ(on_disk(step.before), step.before);
        play(step.script);
        for (const auto& [key, value] : step.after)
            EXPECT_EQ(e->store().GetInt(key), value) << key << " in the running game";
        const Keys right_after = on_disk(step.before);
        EXPECT_TRUE(right_after == step.before || right_after == step.after)
            << "killed right after the step: " << describe(right_after);
        // Any other save (here the pause panel's) commits what is pending: all of the step.
        run("tap BUTTON_Pause");
        run("tap BUTTON_Pause");
        const Keys after_a_save = on_disk(step.before);
        EXPECT_EQ(after_a_save, step.after)
            << "killed after the next save: " << describe(after_a_save);
    }
}

// No kill at all: the pause panel's restart goes back to the last save, which has the key used
// and so must have its door unlocked.
TEST_F(StorySavesTest, RestartRightAfterTheCellarKeyFindsTheCellarDoorUnlocked) {
    start(kHouseScene, {{"Key_0_basement", 1}});
    play(R"(teleport -3.4 0.95 -5.4
approach Door_basement_interaction_point
prompt Door_basement_interaction_point
expect key Key_0_basement == 2
tap BUTTON_Pause
tap BUTTON_Restart
frames 3
set active Grandfather false
wait 3.1
expect inventory
expect field Door_basement.Door.canBeOpenedNow == true
teleport -3.4 0.95 -5.4
approach Door_basement_interaction_point
prompt Door_basement_interaction_point
wait 1.5
expect field Door_basement.Door.open == true)");
}

// A key used up leaves its door open for good, even where the store lost the unlock (saved by
// an earlier build between the two writes) or never records it (the main door). A ghost run
// plays the house afresh.
TEST_F(StorySavesTest, AUsedKeyLeavesItsDoorUnlockedWhateverTheStoreSays) {
    for (const int ghost : {0, 1}) {
        SCOPED_TRACE(ghost ? "a ghost run" : "the story run");
        start(kHouseScene, {{"Key_0_basement", 2},
                            {"Door_basement", 0},
                            {"Key_4_main", 2},
                            {"ghost_mode_ON", ghost}});
        const std::string unlocked = ghost ? "false" : "true";
        run("expect field Door_basement.Door.canBeOpenedNow == " + unlocked);
        run("expect field Door_main.Door.canBeOpenedNow == " + unlocked);
        run("expect field Door_children.Door.canBeOpenedNow == false");
    }
}

// ---- every way out of a scene saves the run the same way ----

// Through the challenge door inside the house, with the cellar door unlocked by its key on the
// way (not set open beforehand): back in the house the cellar is no trap, and the player comes
// back where the run was left.
TEST_F(StorySavesTest, TheChallengeDoorInTheHouseSavesTheRunLikeEveryOtherExit) {
    start(kHouseScene, {{"Key_0_basement", 1}, {"Money", 35}});
    play(R"(teleport -3.4 0.95 -5.4
approach Door_basement_interaction_point
prompt Door_basement_interaction_point
approach Challenge_room_door_point
prompt Challenge_room_door_point
tap Button_Enter_to_Challenge_room
frames 2
expect scene 3)");
    const Vec3 door = {on_disk_float("Player_pos_X"), 0, on_disk_float("Player_pos_Z")};
    EXPECT_EQ(on_disk({{"Key_0_basement", 0}, {"Door_basement", 0}, {"last_loaded_level", 0}}),
              (Keys{{"Key_0_basement", 2}, {"Door_basement", 1}, {"last_loaded_level", 1}}));
    EXPECT_GT(glm::distance(door, Vec3{-12, 0, -11}), 5.0f)
        << "the player's place in the house was saved on the way out";

    // The next start, after the challenge: Continue.
    open();
    e->load_scene_now(kStartMenuScene);
    play(R"(frames 2
tap Button_Continue
wait 0.5
expect scene 1
frames 2
set active Grandfather false
wait 3.1
expect field Door_basement.Door.canBeOpenedNow == true)");
    run("expect near Player " + std::to_string(door.x) + " " +
        std::to_string(on_disk_float("Player_pos_Y")) + " " + std::to_string(door.z) + " 0.3");
}

// ---- a lost run stays lost ----

TEST_F(StorySavesTest, QuittingDuringTheGameOverPanelKeepsTheReset) {
    start(kHouseScene, {{"Key_0_basement", 1}, {"Money", 0}, {"No_ads", 1}}, true);
    // In his bedroom upstairs, in front of him where he wakes.
    play(R"(teleport 7 3.8 -3
wait 14
expect active Capture_menu true
tap Button_Start_over
frames 2
expect active Game_over_prefab true)");
    e->shutdown();  // the window closed while the panel shows
    EXPECT_EQ(on_disk({{"Capture_pending", 0}, {"Key_0_basement", 0}}),
              (Keys{{"Capture_pending", 0}, {"Key_0_basement", 0}}));
    EXPECT_FLOAT_EQ(on_disk_float("Player_pos_X"), -12);

    open();
    e->load_scene_now(kStartMenuScene);
    play(R"(frames 2
tap Button_Continue
wait 0.5
expect scene 1
frames 2
expect active Capture_menu false
expect inventory)");
}

}  // namespace
}  // namespace hh
