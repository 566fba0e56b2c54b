#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/core/Translator.h"
#include "game/interaction/Door.h"
#include "game/player/PhisController.h"
#include "game/puzzles/Alpha_version_for_player_TRIG.h"
#include "game/puzzles/Main_door_open_TRIG.h"
#include "scenes/exit_props.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/props.h"
#include "scenes/scenes.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// The house's run as it stands at an exit: a key carried, a door unlocked, a player far from
// the basement, and the start menu to go back to.
struct ExitsTest : ::testing::Test, PlayerScene {
    ContentEnd end;
    MainDoorExit main_door;
    props::DoorParts door;
    Ingame_menu* menu = nullptr;

    void build_house() {
        build([this](Scene& s, PlayerScene& t) {
            GameObject& grandfather = s.create("Grandfather");
            build_ingame_menu_canvas(s, build_shop_canvas(s));
            menu = s.find_any("Canvas_InGameMenu")->get<Ingame_menu>();
            menu->player_TR = t.rig.body;
            end = place_content_end(s, {0, 1, 6}, {2, 2, 1}, &grandfather);
            // The main door on the left, swinging toward -Z into its volume.
            door = props::swinging_door(s, "Door_main", {-6, 0, 5}, 0);
            door.behaviour->canBeOpenedNow = true;
            main_door = place_main_door_exit(s, *door.door, {-5.9f, 1, 4.4f}, {0.3f, 1.5f, 0.4f},
                                             &grandfather);
        });
        e->register_scene(0, "Start_menu", [](Scene& s) { s.create("Start_menu_room"); });
        store().SetInt("Money", 15);
        store().SetInt("Key_0_basement", 1);
        store().SetInt("Door_basement", 1);
        store().SetFloat("Player_pos_X", 3);
        frames(2);
    }
    void walk_into_the_end() {
        ok("teleport 0 0.9 6");
        frames(2);
    }
    int key(const std::string& k) { return store().GetInt(k); }
    bool run_reset() {
        return key("Key_0_basement") == 0 && key("Door_basement") == 0 &&
               store().GetFloat("Player_pos_X") == -12.0f;
    }
};

TEST_F(ExitsTest, TheEndOfTheContentPaysForTheSubjectsSavedAndResetsTheRunKeepingTheCoins) {
    struct Case {
        int man, woman;
        int coins, text_id;
    };
    const Case cases[] = {{1, 1, 100, 59}, {1, 0, 50, 60}, {0, 1, 50, 60}, {0, 0, 0, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.man) + " " + std::to_string(c.woman));
        build_house();
        store().SetInt("Man_pig_free", c.man);
        store().SetInt("Woman_chicken_free", c.woman);
        walk_into_the_end();
        EXPECT_EQ(key("Money"), 15 + c.coins);
        EXPECT_EQ(end.screen.message->text, Translator::GetText(*e, c.text_id));
        EXPECT_TRUE(end.screen.win_prefab->active_in_hierarchy());
        EXPECT_FALSE(object("Grandfather").active_self());
        EXPECT_TRUE(rig.controller->playerRigidbody->is_kinematic);  // frozen
        // Paid and reset in one save: no reload finds the one without the other.
        EXPECT_TRUE(run_reset());
        EXPECT_EQ(key("Man_pig_free"), 0);
        EXPECT_FALSE(store().HasUnsavedChanges());
    }
}

TEST_F(ExitsTest, TheEndRunsAndPaysOnceHoweverManyCollidersThePlayerCarriesIn) {
    build_house();
    // Something more the player carries into the volume in the same step.
    GameObject& bag = scene().create("Bag", rig.body);
    bag.layer = interaction_layers::kPlayer;
    bag.add<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    store().SetInt("Man_pig_free", 1);
    store().SetInt("Woman_chicken_free", 1);
    walk_into_the_end();
    ok("teleport 0 0.9 0");
    frames(2);
    walk_into_the_end();
    EXPECT_EQ(key("Money"), 115);
    EXPECT_EQ(end.trigger->end_sound->play_count(), 1);
}

TEST_F(ExitsTest, NoSaveDuringTheWaitWritesTheOldRunBackAndTheStartMenuLoadsSixSecondsLater) {
    build_house();
    store().SetInt("Man_pig_free", 1);
    store().SetInt("Woman_chicken_free", 1);
    walk_into_the_end();
    ok("key Escape");  // the phone's back button: pause and save
    EXPECT_FALSE(menu->menu_On);
    menu->OnApplicationQuit();
    EXPECT_TRUE(run_reset());
    EXPECT_EQ(key("Money"), 115);
    seconds(5.9);
    EXPECT_EQ(scene().build_index(), 1);
    EXPECT_FALSE(end.screen.loading_prefab->active_self());
    seconds(0.2);
    EXPECT_EQ(scene().build_index(), 0);

    // Back in the house, as a Continue would come: the reward is not there to take again.
    e->load_scene_now(1);
    frames(2);
    store().SetInt("Man_pig_free", 0);
    walk_into_the_end();
    EXPECT_EQ(key("Money"), 115);
}

// The ghost run is played beside the story run, kept aside when it began: its end pays nothing,
// leaves nothing of its progress to the next ghost run, and the story comes back on Continue.
TEST_F(ExitsTest, AGhostRunEndsWithoutARewardResetsItsOwnProgressAndLeavesTheSavedRunAlone) {
    build_house();
    Global::Keep_story_run(*e);  // as the start menu does when the ghost run is bought
    store().SetInt("ghost_mode_ON", 1);
    store().SetInt("Man_pig_free", 1);
    store().SetInt("Woman_chicken_free", 1);
    store().SetInt("Nano_lab_energy_ON", 1);
    walk_into_the_end();
    EXPECT_TRUE(end.screen.win_prefab->active_in_hierarchy());
    EXPECT_EQ(key("Money"), 15);
    EXPECT_EQ(end.screen.message->text, "");
    for (const char* k : {"Man_pig_free", "Woman_chicken_free", "Nano_lab_energy_ON"})
        EXPECT_EQ(key(k), 0) << k << " would be there for the next ghost run";
    EXPECT_FALSE(store().HasUnsavedChanges());

    Global::Restore_story_run(*e);  // Continue
    EXPECT_EQ(key("Key_0_basement"), 1);
    EXPECT_EQ(key("Door_basement"), 1);
    EXPECT_EQ(key("Man_pig_free"), 0);
}

TEST_F(ExitsTest, OnlyTheOpeningMainDoorEndsTheGameNotThePlayerWalkingIn) {
    build_house();
    ok("teleport -5.9 0.9 4.4");  // into the main door's volume, the door still shut
    frames(10);
    // Another door's part swinging in does not count either.
    GameObject& other = scene().create("Door_kitchen_leaf");
    other.layer = interaction_layers::kDoor;
    other.add<Rigidbody>().is_kinematic = true;
    other.add<BoxCollider>().size = {0.9f, 2, 0.05f};
    other.set_position({-5.9f, 1, 4.4f});
    frames(10);
    EXPECT_FALSE(main_door.trigger->game_ended);
    EXPECT_FALSE(main_door.screen.win_prefab->active_self());
    ok("teleport -3 0.9 0");
    door.behaviour->Try_to_open_door();
    ASSERT_TRUE(testing::run_until(
        *e, [&] { return main_door.trigger->game_ended; }, 2));
    EXPECT_TRUE(main_door.screen.win_prefab->active_in_hierarchy());
    EXPECT_FALSE(object("Grandfather").active_self());
    EXPECT_TRUE(run_reset());
    EXPECT_EQ(key("Money"), 15);
    EXPECT_FALSE(store().HasUnsavedChanges());
    seconds(6.1);
    EXPECT_EQ(scene().build_index(), 0);
}

}  // namespace
}  // namespace hh
