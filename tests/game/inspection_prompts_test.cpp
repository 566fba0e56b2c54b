#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "game/interaction/Interection_button.h"
#include "game/interaction/Objects_inspection.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// A music box to hold up and, within reach beside it, a coin and a second thing to inspect.
struct InspectionPromptsTest : ::testing::Test, PlayerScene {
    void SetUp() override {
        build([](Scene& s, PlayerScene&) {
            build::solid_box(s, "Table", {0, 0.4f, 1.6f}, {1.4f, 0.8f, 0.6f}, build::plain({}));
            props::inspectable(s, "Music_box", {0.1f, 0.875f, 1.6f}, {0.2f, 0.15f, 0.15f},
                               build::plain({}));
            props::inspectable(s, "Photo", {-0.4f, 0.85f, 1.6f}, {0.15f, 0.1f, 0.02f},
                               build::plain({}));
            props::coin(s, "Coin_table", {0.45f, 0.85f, 1.5f});
        });
        store().SetInt("Coin_table", 1);
        ok("approach Music_box");
    }
    Interection_button& prompt(const std::string& name) {
        return *prompt_of(name)->get<Interection_button>();
    }
};

TEST_F(InspectionPromptsTest, WhileAnObjectIsHeldNoOtherPromptShowsOrAnswers) {
    ASSERT_TRUE(prompt_shown("Coin_table"));
    ASSERT_TRUE(prompt_shown("Photo"));
    const int money = store().GetInt("Money");

    ok("prompt Music_box");
    ASSERT_EQ(ui.inspection->inspection_obj_TR, &object("Music_box"));
    frames(6);  // past a visibility check, which must not bring an image back
    for (const char* name : {"Coin_table", "Photo", "Music_box"}) {
        EXPECT_FALSE(prompt_shown(name)) << name;
        EXPECT_FALSE(prompt(name).button_image->enabled) << name << " would still be drawn";
    }
    EXPECT_TRUE(run("prompt Coin_table").has_value());
    // A tap that reaches the prompt anyway (a finger already on it) is not passed on.
    prompt("Coin_table").Button_function();
    prompt("Photo").Button_function();
    EXPECT_EQ(store().GetInt("Money"), money);
    EXPECT_TRUE(object("Coin_table").active_self());
    EXPECT_EQ(ui.inspection->inspection_obj_TR, &object("Music_box"));

    ok("tap Button_Back_from_inspection");
    frames(4);
    EXPECT_TRUE(prompt_shown("Coin_table"));
    EXPECT_TRUE(prompt_shown("Photo"));
    ok("prompt Coin_table");
    EXPECT_EQ(store().GetInt("Money"), money + 1);
}

TEST_F(InspectionPromptsTest, APromptHiddenBySightBeforeTheInspectionStaysHiddenAfterIt) {
    prompt("Coin_table").button_image->enabled = false;  // as if a wall stood in between
    prompt("Coin_table").layer_mask = 0;                 // and no check will tell otherwise
    ok("prompt Music_box");
    frames(6);
    ok("tap Button_Back_from_inspection");
    frames(6);
    EXPECT_FALSE(prompt_shown("Coin_table"));
    EXPECT_TRUE(prompt_shown("Photo"));
}

// Holding something up blocks control, and the inventory goes with the controls: left open, its
// panel would lie over the view with nothing to shut it. What ends an inspection from outside
// (a capture) puts the object back and leaves control to whoever took it.
TEST_F(InspectionPromptsTest, AnInspectionShutsTheInventoryAndEndingItFromOutsidePutsItBack) {
    const Vec3 lying_at = object("Music_box").position();
    ok("tap Inventory_Button");
    ASSERT_TRUE(inventory().inv_prefab->active_self());

    ok("prompt Music_box");
    ASSERT_EQ(ui.inspection->inspection_obj_TR, &object("Music_box"));
    EXPECT_FALSE(inventory().inv_prefab->active_self());

    hub().End_inspection();
    EXPECT_EQ(ui.inspection->inspection_obj_TR, nullptr);
    EXPECT_LT(glm::length(object("Music_box").position() - lying_at), 1e-4f);
    EXPECT_FALSE(object("Button_Back_from_inspection").active_self());
    EXPECT_TRUE(hub().block_all_control);
}

}  // namespace
}  // namespace hh
