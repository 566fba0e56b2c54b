#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/shop/ADS_and_IAP.h"
#include "game/shop/Test_console.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::quiet_config;
using testing::run_seconds;

// The second level, with or without --dev, past the shop's loading cover.
struct ConsoleTest : ::testing::Test {
    std::unique_ptr<Engine> e;

    void open(bool dev) {
        EngineConfig config = quiet_config();
        config.dev_mode = dev;
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        // The level is loaded directly, without the start menu, so the saved state has to be
        // prepared here before the scene reads it.
        prepare_saved_state(*e);
        e->load_scene_now(2);
        run_seconds(*e, 3.1);
    }
    Test_console* console() {
        GameObject* canvas = e->scene().find_any("Canvas_Test_console");
        return canvas ? canvas->get<Test_console>() : nullptr;
    }
    bool panel_shown() {
        GameObject* p = e->scene().find_any("Test_console_panel");
        return p && p->active_in_hierarchy();
    }
    void tap(const std::string& name) {
        Button* b = e->ui().find_button(e->scene(), name);
        ASSERT_NE(b, nullptr) << name << " is not shown";
        e->ui().queue_click(*b);
        e->tick(kFrame);
    }
    void tap_enablers(const std::vector<int>& ids) {
        for (int id : ids) tap("Button_Console_enabler_" + std::to_string(id));
    }
    std::vector<std::string> balance_texts() {
        std::vector<std::string> out;
        for (Text* t : e->scene().find("Canvas_ADS_and_IAP")->get<ADS_and_IAP>()->money_texts_AR)
            out.push_back(t->text);
        return out;
    }
    // The chord held, KEY pressed for a frame.
    void chord_with(Key key) {
        // The two chord keys are not released, so they stay held through later calls and only KEY
        // changes.
        e->input().key_down(Test_console::kChordKey0);
        e->input().key_down(Test_console::kChordKey1);
        e->input().key_tap(key);
        e->tick(kFrame);
    }
};

TEST_F(ConsoleTest, TheHiddenButtonsOpenItOnlyInTheirOrderAndAWrongTapStartsOver) {
    struct Case {
        const char* what;
        std::vector<int> taps;
        bool opens;
    };
    // In 2, 0, 0, 2, 0, 1 the third tap breaks the order and clears the progress, then the last
    // three open the panel. In 2, 2, 0, 1 the second 2 clears it too and does not count as a new
    // first tap, so the 0 and the 1 are wrong as well.
    const Case cases[] = {
        {"the order", {2, 0, 1}, true},
        {"another order", {0, 1, 2}, false},
        {"one short", {2, 0}, false},
        {"a wrong tap in between, then the rest", {2, 0, 0, 1}, false},
        {"a wrong tap in between, then all three", {2, 0, 0, 2, 0, 1}, true},
        {"a repeated first tap counts as wrong", {2, 2, 0, 1}, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that taps left over from one do not count in the next.
        open(true);
        tap_enablers(c.taps);
        EXPECT_EQ(panel_shown(), c.opens) << c.what;
        if (c.opens) {
            // Back at 0, so opening it again takes the full order.
            EXPECT_EQ(console()->tap_counter, 0) << c.what;
        }
    }
}

TEST_F(ConsoleTest, CoinsAreSetToExactly9999AndEveryBalanceShowsIt) {
    open(true);
    // The amount is set and not added: adding would give 10049.
    e->store().SetInt("Money", 50);
    tap_enablers({2, 0, 1});
    tap("Button_Add_money");
    EXPECT_EQ(e->store().GetInt("Money"), 9999);
    for (const std::string& shown : balance_texts()) EXPECT_EQ(shown, "9999");
    EXPECT_FALSE(panel_shown());
}

TEST_F(ConsoleTest, DeletingTheSavedStateShowsANoughtBalanceAtOnce) {
    open(true);
    e->store().SetInt("Money", 50);
    tap_enablers({2, 0, 1});
    tap("Button_Save_delete");
    // The key is removed, not set to 0, and the visible balances must follow without a reload.
    EXPECT_FALSE(e->store().HasKey("Money"));
    for (const std::string& shown : balance_texts()) EXPECT_EQ(shown, "0");
}

TEST_F(ConsoleTest, TheChordsArrowsFreezeRestoreDoubleAndSlowTheGame) {
    open(true);
    // Each press doubles the speed: 1, 2, 4.
    chord_with(Key::Right);
    chord_with(Key::Right);
    EXPECT_DOUBLE_EQ(e->time_scale(), 4);
    // Left sets a fixed 0.2; it does not halve the 4.
    chord_with(Key::Left);
    EXPECT_DOUBLE_EQ(e->time_scale(), 0.2);
    chord_with(Key::Up);
    EXPECT_DOUBLE_EQ(e->time_scale(), 0);
    // The chord has to work while the time scale is 0, or a frozen game could not be set going
    // again.
    chord_with(Key::Down);
    EXPECT_DOUBLE_EQ(e->time_scale(), 1);
    chord_with(Test_console::kChordOpenKey);
    EXPECT_TRUE(panel_shown());
}

TEST_F(ConsoleTest, InAPlayersGameThereIsNoConsoleAndItsOperationsGrantNothing) {
    open(false);
    EXPECT_EQ(console(), nullptr);
    EXPECT_EQ(e->scene().find_any("Button_Console_enabler_0"), nullptr);
    chord_with(Key::Right);
    EXPECT_DOUBLE_EQ(e->time_scale(), 1);

    // Even a console put into a player's scene by hand refuses.
    e->store().SetInt("Money", 50);
    GameObject& o = e->scene().create("Stray_console");
    auto& stray = o.add<Test_console>();
    GameObject& panel = e->scene().create("Stray_panel");
    stray.test_console_prefab = &panel;
    e->tick(kFrame);
    // The right order, which would open the panel in a developer run. The methods are called
    // directly because no button leads to this console.
    for (int id : {2, 0, 1}) stray.Button_Console_enabler(id);
    EXPECT_FALSE(panel.active_self());
    stray.Button_Add_money();
    stray.Button_Save_delete();
    // One check covers both calls: the first would have left 9999, the second no money at all.
    EXPECT_EQ(e->store().GetInt("Money"), 50);
}

}  // namespace
}  // namespace hh
