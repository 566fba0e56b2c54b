#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/interaction/Door.h"
#include "game/player/CamRotation.h"
#include "game/player/PLAYER.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::quiet_config;
using testing::run_seconds;

// Scene indices as given to load_scene_now, and also the values kept in last_loaded_level.
constexpr int kHouse = 1, kSecondLevel = 2, kChallenge = 3;

// The real playable scenes with their in-game menu, on a store in memory or on disk.
struct IngameMenuTest : ::testing::Test {
    std::unique_ptr<Engine> e;

    void open(const std::string& store_path = "") {
        EngineConfig config = quiet_config();
        config.store_path = store_path;
        // The new engine is built before the old one is destroyed. A test that opens the same file
        // twice therefore shuts the first engine down beforehand.
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        prepare_saved_state(*e);
    }
    void SetUp() override { open(); }

    // Can be called again within a test to load the scene afresh from what is now in the store.
    void play(int scene = kHouse) {
        e->load_scene_now(scene);
        e->tick(kFrame);  // every Start has run
    }
    SaveStore& store() { return e->store(); }
    Ingame_menu& menu() { return *e->scene().find_any("Canvas_InGameMenu")->get<Ingame_menu>(); }
    GameObject& player() { return *e->scene().find_with_tag("Player"); }
    Door& door(const std::string& name) { return *e->scene().find_any(name)->get<Door>(); }
    bool shown(const std::string& name) {
        GameObject* o = e->scene().find_any(name);
        // A missing object counts as not shown, and so does one whose parent is inactive.
        return o && o->active_in_hierarchy();
    }
    void tap(const std::string& name) {
        Button* b = e->ui().find_button(e->scene(), name);
        // A failed assertion leaves only this helper, so the test itself goes on after a button
        // that was not found.
        ASSERT_NE(b, nullptr) << name << " is not shown";
        // The click is only queued here; the tick below handles it, so its effects can be checked
        // as soon as tap returns.
        e->ui().queue_click(*b);
        e->tick(kFrame);
    }
    void press_escape() {
        e->input().key_tap(Key::Escape);
        e->tick(kFrame);
    }
    Vec3 saved_player() {
        return {store().GetFloat("Player_pos_X"), store().GetFloat("Player_pos_Y"),
                store().GetFloat("Player_pos_Z")};
    }
};

void expect_near(const Vec3& a, const Vec3& b, float tolerance = 0.05f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// ---- the start order ----

TEST_F(IngameMenuTest, StartMakesTheSensitivityRecordsTheSceneAndAppliesTheLanguage) {
    // The store is set against each expected result: no sensitivity, another level and another
    // language. A start that skipped a step would leave its old value visible.
    store().DeleteKey("camera_sens");
    store().SetInt("last_loaded_level", kSecondLevel);
    store().SetInt("Language", 1);
    play();
    EXPECT_TRUE(store().HasKey("camera_sens"));
    EXPECT_FLOAT_EQ(store().GetFloat("camera_sens"), Ingame_menu::kDefaultCameraSens);
    EXPECT_FLOAT_EQ(menu().camera_sens_slider->value, Ingame_menu::kDefaultCameraSens);
    EXPECT_EQ(store().GetInt("last_loaded_level"), kHouse);  // before any save
    tap("BUTTON_Pause");
    tap("BUTTON_Options");
    EXPECT_EQ(e->scene().find_any("Camera_sens_label")->get<Text>()->text,
              "Чувствительность камеры");
}

TEST_F(IngameMenuTest, SavedDoorsAreRestoredInAStoryRunAndIgnoredByAGhost) {
    struct Case {
        const char* name;
        bool ghost;
    };
    for (const Case c : {Case{"story", false}, Case{"ghost", true}}) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so the ghost flag and the saved door of one do not reach
        // the other.
        open();
        store().SetInt("Door_basement", 1);
        store().SetInt("ghost_mode_ON", c.ghost ? 1 : 0);
        play();
        // The store says unlocked in both cases. The ghost run must leave the door locked, as the
        // scene built it.
        EXPECT_EQ(door("Door_basement").canBeOpenedNow, !c.ghost);
        EXPECT_EQ(shown("Ghost_mode_icon"), c.ghost);
        EXPECT_EQ(player().get<PLAYER>()->ghost_mode_ON, c.ghost);
    }
}

// ---- pause ----

TEST_F(IngameMenuTest, EscapeOpensAndClosesThePauseAndSavesBothWays) {
    play();
    player().set_position({-11, -1.2f, -10});
    press_escape();
    EXPECT_TRUE(menu().menu_On);
    EXPECT_TRUE(shown("Ingame_menu_panel"));
    EXPECT_EQ(e->time_scale(), 0);
    // The save must also have been written out, not just set in memory.
    EXPECT_FALSE(store().HasUnsavedChanges());
    expect_near(saved_player(), {-11, -1.2f, -10});

    // A different spot from the one saved on opening, so the last check can pass only if closing
    // saves again.
    player().set_position({-10, -1.2f, -10});  // placed by hand while paused
    press_escape();
    EXPECT_FALSE(menu().menu_On);
    EXPECT_FALSE(shown("Ingame_menu_panel"));
    EXPECT_EQ(e->time_scale(), 1);
    expect_near(saved_player(), {-10, -1.2f, -10});
}

TEST_F(IngameMenuTest, TheOnScreenPauseButtonAndContinue) {
    play();
    tap("BUTTON_Pause");
    EXPECT_TRUE(menu().menu_On);
    tap("BUTTON_Options");
    EXPECT_TRUE(shown("Ingame_options_panel"));
    tap("Button_Back_from_shop");
    EXPECT_FALSE(shown("Ingame_options_panel"));
    tap("BUTTON_Continue");
    EXPECT_FALSE(menu().menu_On);
    EXPECT_EQ(e->time_scale(), 1);
}

// Closing must bring back the time scale found on opening, here 0, instead of always setting 1.
TEST_F(IngameMenuTest, ClosingThePauseLeavesAGameThatSomethingElseFrozeFrozen) {
    play();
    e->set_time_scale(0);  // a dialog froze the game first
    tap("BUTTON_Pause");
    tap("BUTTON_Pause");
    EXPECT_FALSE(menu().menu_On);
    EXPECT_EQ(e->time_scale(), 0);
}

TEST_F(IngameMenuTest, NoPauseWhileTheCaptureRunsButEscapeStillSaves) {
    play();
    // The menu's own lock, which blocks the panel and the freeze but not the save that Escape
    // makes.
    menu().menu_can_open = false;
    player().set_position({-11, -1.2f, -10});
    press_escape();
    EXPECT_FALSE(menu().menu_On);
    EXPECT_EQ(e->time_scale(), 1);
    expect_near(saved_player(), {-11, -1.2f, -10});
}

TEST_F(IngameMenuTest, ContinueResumesTheSoundsThePauseStoppedButNotThePlayersOwn) {
    play();
    AudioSource& ambience = e->scene().create("Ambience_test").add<AudioSource>();
    GameObject& box = e->scene().create("Music_box_test");
    // This tag is what sets the music box apart: the pause leaves such a source playing, while the
    // untagged ambience is stopped.
    box.tag = "interactionObj";
    AudioSource& music_box = box.add<AudioSource>();
    ambience.clip = music_box.clip = e->audio().clip("click");
    // Looped so that neither source can end by itself and be mistaken for one that was stopped.
    ambience.loop = music_box.loop = true;
    ambience.Play();
    music_box.Play();
    tap("BUTTON_Pause");
    EXPECT_FALSE(ambience.isPlaying());
    EXPECT_TRUE(music_box.isPlaying());
    music_box.Pause();  // the player stopped it while paused
    tap("BUTTON_Continue");
    EXPECT_TRUE(ambience.isPlaying());
    EXPECT_FALSE(music_box.isPlaying());
}

TEST_F(IngameMenuTest, TheSliderSetsTheSensitivityAtOnce) {
    play();
    // Goes through the slider's setter with the pause closed. Both the store and the live camera
    // must have the value with no frame in between.
    menu().camera_sens_slider->set_value(0.8f);
    EXPECT_FLOAT_EQ(store().GetFloat("camera_sens"), 0.8f);
    EXPECT_FLOAT_EQ(player().get_in_children<CamRotation>()->camera_sens, 0.8f);
}

// ---- restart and exit ----

TEST_F(IngameMenuTest, RestartGoesBackToTheLastSave) {
    play();
    player().set_position({-11, -1.2f, -10});
    menu().Save_ALL();
    // Never saved: opening the pause with its button must not overwrite the earlier spot, or the
    // restart would come back here.
    player().set_position({-9, -1.2f, -8});
    tap("BUTTON_Pause");
    tap("BUTTON_Restart");
    e->tick(kFrame);
    // One load from play and one from the restart.
    EXPECT_EQ(e->scene_loads(), 2);
    // The wider tolerance still tells the saved -11 from the unsaved -9.
    expect_near(player().position(), {-11, -1.2f, -10}, 0.3f);
    EXPECT_EQ(e->time_scale(), 1);
}

TEST_F(IngameMenuTest, ExitSavesAndLoadsTheStartMenu) {
    play();
    player().set_position({-11, -1.2f, -10});
    tap("BUTTON_Pause");
    tap("BUTTON_ExitInStartMenu");
    // Leaving must also undo the pause's freeze, or the start menu would stand still; the save has
    // to happen before the scene goes.
    EXPECT_EQ(e->active_scene_index(), 0);
    EXPECT_EQ(e->time_scale(), 1);
    expect_near(saved_player(), {-11, -1.2f, -10});
}

// ---- Save_ALL ----

TEST_F(IngameMenuTest, SaveAllKeepsAnUnlockedShutDoorUnlockedAndTheYaw) {
    play();
    Door& basement = door("Door_basement");
    // The saved value follows this flag, not whether the door stands open. After the reload the
    // door must be unlocked and still shut.
    basement.canBeOpenedNow = true;  // unlocked, never opened
    player().set_rotation(math::euler(0, 135, 0));
    menu().Save_ALL();
    EXPECT_EQ(store().GetInt("Door_basement"), 1);
    EXPECT_NEAR(store().GetFloat("Player_rot_Y"), 135, 0.01);

    // Loads the scene again in the same engine, which makes the reference above invalid; the door
    // is looked up anew.
    play();
    EXPECT_TRUE(door("Door_basement").canBeOpenedNow);
    EXPECT_FALSE(door("Door_basement").open);
}

TEST_F(IngameMenuTest, AGhostRunOrTheChallengeLeavesTheStoryRunAsItWas) {
    struct Case {
        const char* name;
        int scene;
        bool ghost;
    };
    for (const Case c : {Case{"ghost run", kHouse, true}, Case{"challenge", kChallenge, false}}) {
        SCOPED_TRACE(c.name);
        open();
        store().SetInt("ghost_mode_ON", c.ghost ? 1 : 0);
        play(c.scene);
        // Taken after play, because starting a scene may itself write to the store. Only what
        // Save_ALL changes can then make a difference.
        const auto before = store().All();
        // Not every scene here need have each of these objects, so each is moved or unlocked only
        // if found. The changes give a save something new to write.
        if (GameObject* d = e->scene().find_any("Door_basement"))
            d->get<Door>()->canBeOpenedNow = true;
        if (GameObject* g = e->scene().find("Grandfather")) g->set_position({3, 0, 3});
        if (GameObject* p = e->scene().find_with_tag("Player")) p->set_position({5, 1, 5});
        menu().Save_ALL();
        EXPECT_EQ(store().All(), before);
        // Covers what the snapshot cannot: starting the challenge must not have recorded its own
        // index before the snapshot was taken.
        EXPECT_EQ(store().GetInt("last_loaded_level"), kHouse);
    }
}

TEST_F(IngameMenuTest, AGameLeftDuringACaptureComesBackToTheCaptureMenu) {
    // A file is needed because the pending capture has to pass from one engine to the next.
    const std::string path =
        (std::filesystem::temp_directory_path() / "hh_ingame_menu_capture.db").string();
    // A run that broke off could have left its file behind, and its values would leak into this
    // one.
    std::filesystem::remove(path);
    open(path);
    play();
    menu().menu_can_open = false;  // struck: the capture is under way
    e->shutdown();                 // the window closed
    // Written by the shutdown itself, as no save was asked for. The next engine's scene start
    // reads it and opens the capture menu.
    EXPECT_EQ(store().GetInt("Capture_pending"), 1);

    open(path);
    play();
    ADS_and_IAP& shop = *e->scene().find_any("Canvas_ADS_and_IAP")->get<ADS_and_IAP>();
    EXPECT_TRUE(shop.capture_menu->active_in_hierarchy());
    // The game comes back frozen and with the pause locked, just as during a capture.
    EXPECT_EQ(e->time_scale(), 0);
    EXPECT_FALSE(menu().menu_can_open);
    // The frozen game still lifts the shop's loading cover off the menu.
    run_seconds(*e, 3);
    EXPECT_FALSE(shop.loading_prefab->active_in_hierarchy());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace hh
