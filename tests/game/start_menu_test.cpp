#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Start_menu.h"
#include "game/core/Translator.h"
#include "scenes/scenes.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::Logged;
using testing::quiet_config;
using testing::run_seconds;

// The real start menu scene, played through its buttons.
struct StartMenuTest : ::testing::Test {
    std::unique_ptr<Engine> e;

    // The new engine is complete before the assignment destroys the old one, so pointers into the
    // earlier scene are dead after this. Scenes have to be registered before index 0 can be
    // loaded.
    void open(EngineConfig config = quiet_config()) {
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        e->load_scene_now(0);
    }
    void SetUp() override { open(); }

    SaveStore& store() { return e->store(); }
    void start() { e->tick(kFrame); }  // runs the menu's start routine
    // A failed ASSERT leaves only this helper: the test itself goes on, with no click queued and
    // no frame run.
    void tap(const std::string& name) {
        Button* b = e->ui().find_button(e->scene(), name);
        ASSERT_NE(b, nullptr) << name << " is not shown";
        e->ui().queue_click(*b);
        e->tick(kFrame);
    }
    // False for a hidden object and also for a name that does not exist, so a negative check does
    // not prove that the name is right.
    bool shown(const std::string& name) {
        GameObject* o = e->scene().find_any(name);
        return o && o->active_in_hierarchy();
    }
    // NAME must exist and carry a Text, as nothing is checked here. It may sit on a closed panel.
    std::string text_of(const std::string& name) {
        return e->scene().find_any(name)->get<Text>()->text;
    }
    // The count keeps growing while the menu is loaded, so callers compare it before and after a
    // tap.
    int clicks() { return e->scene().find("Canvas_Start_menu")->get<AudioSource>()->play_count(); }
};

TEST_F(StartMenuTest, FirstLaunchSetsUpTheStoreThenAppliesVolumeAndLanguage) {
    store().SetFloat("sound", 0.25f);  // FirstLoad will overwrite it before it is applied
    e->set_time_scale(0);              // as a frozen scene would leave it
    start();
    EXPECT_EQ(store().GetInt("game_was_started"), 1);
    EXPECT_FLOAT_EQ(e->audio().listener_volume, 1.0f);
    EXPECT_DOUBLE_EQ(e->time_scale(), 1.0);
    EXPECT_FALSE(shown("Options_panel"));
    // Compared with the saved value instead of a fixed index, because a first launch may pick a
    // different language on another machine.
    EXPECT_EQ(Translator::state(*e).LaungageId, store().GetInt("Language"));
    run_seconds(*e, 1.1);
    EXPECT_TRUE(Logged(e->log(), Log::Level::Info, "Ghost mode (ghost_mode_ON): 0"));
}

TEST_F(StartMenuTest, AStoreMarkedNotStartedIsOverwrittenAsAFirstLaunch) {
    // The flag alone decides: with 0 here, the 500 coins give way to the first launch's 15.
    store().SetInt("game_was_started", 0);
    store().SetInt("Money", 500);
    start();
    EXPECT_EQ(store().GetInt("Money"), 15);

    // A started store is only upgraded.
    store().SetInt("Money", 500);
    // An upgrade fills in what is missing and keeps what is there: Coin_2 comes back as 1 while
    // Money stays 500.
    store().DeleteKey("Coin_2");
    e->load_scene_now(0);
    start();
    EXPECT_EQ(store().GetInt("Money"), 500);
    EXPECT_EQ(store().GetInt("Coin_2"), 1);
}

TEST_F(StartMenuTest, PanelsOpenWithTheirButtonsAndBackOrEscapeClosesThemAll) {
    start();
    tap("Button_New_Game");
    EXPECT_TRUE(shown("Game_mode_panel"));
    tap("Button_Normal_mode");
    EXPECT_TRUE(shown("New_game_panel"));
    // One Back must leave neither panel open, and not merely step from the second to the first.
    tap("Button_Back");
    EXPECT_FALSE(shown("Game_mode_panel"));
    EXPECT_FALSE(shown("New_game_panel"));

    tap("Button_Shop");
    EXPECT_TRUE(shown("Shop_panel"));
    e->input().key_tap(Key::Escape);
    e->tick(kFrame);
    EXPECT_FALSE(shown("Shop_panel"));
    EXPECT_FALSE(store().HasUnsavedChanges());  // Back flushes

    // No Back comes between these two taps, so opening the options has to close the shop by
    // itself.
    tap("Button_Shop");
    tap("Button_Options");  // options replace the shop
    EXPECT_TRUE(shown("Options_panel"));
    EXPECT_FALSE(shown("Shop_panel"));
}

TEST_F(StartMenuTest, EveryButtonClicksOnce) {
    start();
    // The order matters, since a button must be visible when its turn comes. Button_Normal_mode
    // needs the panel that Button_New_Game opens, and LanguageChange_0 closes the options, so they
    // are opened a second time for Button_Back. Buttons that load another scene cannot be listed,
    // because clicks() reads the menu's own canvas.
    const char* buttons[] = {"Button_New_Game", "Button_Normal_mode", "Button_Back",
                             "Button_Options",  "LanguageChange_0",   "Button_Options",
                             "Button_Back",     "Button_Shop",        "Button_Challenge",
                             "Button_TikTok",   "Button_YouTube",     "Button_VKONTAKTE",
                             "Button_Instagram"};
    for (const char* name : buttons) {
        const int before = clicks();
        tap(name);
        // Exactly one more: this catches a silent button as well as one that sounds twice.
        EXPECT_EQ(clicks(), before + 1) << name;
    }
    // One page for each of the last four buttons in the list, and none from the others.
    EXPECT_EQ(e->device().opened_urls().size(), 4u);
}

TEST_F(StartMenuTest, LanguageChangeSwitchesSavesAndClosesEveryPanel) {
    start();
    tap("Button_Options");
    tap("LanguageChange_1");
    EXPECT_EQ(store().GetInt("Language"), 1);
    // The tap itself saves, so the choice does not depend on a later Back.
    EXPECT_FALSE(store().HasUnsavedChanges());
    EXPECT_FALSE(shown("Options_panel"));
    EXPECT_EQ(text_of("Button_New_Game_text"), "Новая игра");
    EXPECT_EQ(text_of("Options_title"), "Опции");  // on a closed panel, rewritten too
    // The first language tap closed the options, so they must be opened again before the next one
    // can be tapped.
    tap("Button_Options");
    tap("LanguageChange_0");
    EXPECT_EQ(text_of("Button_Continue_text"), "Continue");
}

TEST_F(StartMenuTest, NewGameResetsTheRunAndLoadsTheHouse) {
    start();
    // The key and the ghost flag belong to a run and must be zeroed; Money outlives the run and
    // must stay at 33.
    store().SetInt("Key_1_children", 1);
    store().SetInt("ghost_mode_ON", 1);
    store().SetInt("Money", 33);
    tap("Button_New_Game");
    tap("Button_Normal_mode");
    Button* play = e->ui().find_button(e->scene(), "Button_New_game_RUN");
    // Unlike the same check inside tap(), this one ends the whole test when it fails.
    ASSERT_NE(play, nullptr);
    e->ui().queue_click(*play);
    e->tick(kFrame);
    EXPECT_EQ(e->active_scene_index(), 1);
    EXPECT_EQ(store().GetInt("Key_1_children"), 0);
    EXPECT_EQ(store().GetInt("ghost_mode_ON"), 0);
    EXPECT_EQ(store().GetInt("Money"), 33);
    EXPECT_FALSE(store().HasUnsavedChanges());
}

TEST_F(StartMenuTest, GhostModeChargesItsPriceOnlyWhenThePlayerHasEnough) {
    start();
    tap("Button_New_Game");
    // One coin short of the price of 125: nothing is charged, the menu stays and text 21 appears.
    store().SetInt("Money", 124);
    tap("Button_Ghost_mode");
    EXPECT_EQ(e->active_scene_index(), 0);
    EXPECT_EQ(store().GetInt("Money"), 124);
    EXPECT_TRUE(shown("Shop_down_text_prefab"));
    EXPECT_EQ(text_of("Shop_down_text"), Translator::GetText(*e, 21));
    // The notice lasts about three seconds: still there after 2.9, gone by 3.1.
    run_seconds(*e, 2.9);
    EXPECT_TRUE(shown("Shop_down_text_prefab"));
    run_seconds(*e, 0.2);
    EXPECT_FALSE(shown("Shop_down_text_prefab"));

    store().SetInt("Money", 125);  // exactly the price: the test is "less than"
    // The refusal left the mode panel open, so the same button can be tapped again.
    tap("Button_Ghost_mode");
    EXPECT_EQ(e->active_scene_index(), 1);
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(store().GetInt("ghost_mode_ON"), 1);
    EXPECT_FALSE(store().HasUnsavedChanges());
}

TEST_F(StartMenuTest, ContinueLoadsTheLastSceneOutOfGhostMode) {
    struct Case {
        int last_loaded_level;
        int expected_scene;
    };
    // A fresh store continues in the house, and so does a value that is no scene.
    for (const Case c : {Case{-1, 1}, Case{2, 2}, Case{3, 3}, Case{9, 1}, Case{-4, 1}}) {
        // A new engine for each case, so that the level saved by one case does not decide the
        // next.
        open();
        start();
        store().SetInt("ghost_mode_ON", 1);
        // -1 is never stored here; it means that the key stays as the first launch left it. 9 and
        // -4 are stored, and both must lead to scene 1.
        if (c.last_loaded_level != -1) store().SetInt("last_loaded_level", c.last_loaded_level);
        tap("Button_Continue");
        EXPECT_EQ(e->active_scene_index(), c.expected_scene) << c.last_loaded_level;
        EXPECT_EQ(store().GetInt("ghost_mode_ON"), 0);
        EXPECT_FALSE(store().HasUnsavedChanges());
    }
    // The engine still alive here is that of the last case, so the log line and the store below
    // belong to -4. The 1 shows that the bad value was replaced in the store.
    EXPECT_TRUE(Logged(e->log(), Log::Level::Warning,
                       "The saved scene -4 is not one of the game's; continuing in the house"));
    EXPECT_EQ(store().GetInt("last_loaded_level"), 1);
}

TEST_F(StartMenuTest, ASavedLanguageThatIsNotOursGivesWayToTheDevicesLanguage) {
    const int device = e->device().system_language();
    // Two indexes out of range, two values of the wrong type and a missing key. The float 1.0 is
    // expected to be refused for its type, although 1 is a valid index.
    const std::vector<std::function<void(SaveStore&)>> edits = {
        [](SaveStore& s) { s.SetInt("Language", 2); },
        [](SaveStore& s) { s.SetInt("Language", -1); },
        [](SaveStore& s) { s.SetFloat("Language", 1.0f); },
        [](SaveStore& s) { s.SetString("Language", "ru"); },
        [](SaveStore& s) { s.DeleteKey("Language"); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        open();
        start();  // a first launch sets every key up
        // Picks the other of the two languages (0 gives 1, 1 gives 0), so that ending on the
        // device's language is a real change and not a leftover.
        Translator::SelectLanguage(*e, 1 - device);
        edits[i](store());
        // The language is settled in the start routine, so the scene is loaded again on the same,
        // now edited, store.
        e->load_scene_now(0);
        start();
        EXPECT_EQ(Translator::state(*e).LaungageId, device) << "edit " << i;
        EXPECT_EQ(store().GetInt("Language"), device) << "edit " << i;
        EXPECT_NE(text_of("Button_New_Game_text"), "") << "edit " << i;
    }
}

TEST_F(StartMenuTest, ChallengeNeedsTheRoomFoundAndItsPrice) {
    start();
    // 100 coins cover the price, so the locked room alone stops the player. That answer appears on
    // the button itself, while a lack of money is told in the notice line.
    store().SetInt("Money", 100);
    tap("Button_Challenge");
    EXPECT_EQ(text_of("Button_Challenge_text"), Translator::GetText(*e, 62));
    EXPECT_EQ(store().GetInt("Money"), 100);

    store().SetInt("Challenge_room_unlocked", 1);
    // One coin short of 35; the exact price, set further down, is enough and leaves 0.
    store().SetInt("Money", 34);
    tap("Button_Challenge");
    EXPECT_EQ(e->active_scene_index(), 0);
    EXPECT_EQ(text_of("Shop_down_text"), Translator::GetText(*e, 21));

    store().SetInt("Money", 35);
    store().SetInt("ghost_mode_ON", 1);
    tap("Button_Challenge");
    EXPECT_EQ(e->active_scene_index(), 3);
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(store().GetInt("ghost_mode_ON"), 1);  // left as the last run left it
}

TEST_F(StartMenuTest, KeyKDeletesTheStoreOnlyInADeveloperRun) {
    start();
    store().Save();
    e->input().key_tap(Key::K);
    e->tick(kFrame);
    // Still the 15 of the first launch, so K did nothing.
    EXPECT_EQ(store().GetInt("Money"), 15);

    auto dev = quiet_config();
    dev.dev_mode = true;
    open(dev);
    start();
    e->input().key_tap(Key::K);
    e->tick(kFrame);
    // The keys must be gone, not zeroed.
    EXPECT_FALSE(store().HasKey("Money"));
    EXPECT_FALSE(store().HasKey("game_was_started"));
    // The next start of the menu is a first launch again.
    e->load_scene_now(0);
    start();
    EXPECT_EQ(store().GetInt("Money"), 15);
}

TEST_F(StartMenuTest, ExitFlushesAndQuits) {
    start();
    store().SetInt("Money", 77);
    tap("Button_Exit");
    // Exit records a request and does not end the process, so the store can still be examined. The
    // 77 coins are the unsaved change that has to be flushed.
    EXPECT_TRUE(e->device().quit_requested());
    EXPECT_FALSE(store().HasUnsavedChanges());
}

}  // namespace
}  // namespace hh
