#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/save/save_store.h"
#include "game/puzzles/Fireplace_puzzle.h"
#include "game/puzzles/Fireplace_puzzle_interaction_point.h"
#include "scenes/props.h"
#include "scenes/puzzle_props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// A fireplace 2 units ahead of the player with a key in it, and the water bottle lying aside.
struct FireplaceTest : ::testing::Test, PlayerScene {
    // Filled while the scene is being built, so its pointers can be used only after
    // build_fireplace.
    puzzle_props::Fireplace f;
    bool give_bottle_reference = true;

    // STORE sets saved keys before anything starts.
    void build_fireplace(std::function<void(SaveStore&)> set_store = {}) {
        // The bottle pointer is assigned at build time, before the first frame, and is left unset
        // when a test wants the puzzle to find the bottle itself.
        build([this](Scene& s, PlayerScene&) {
            f = puzzle_props::fireplace(s, "Fireplace", {0, 0, 2.6f}, 180, "Key_1_children");
            GameObject& bottle = props::key(s, "Water_bottle", {3, 0.05f, -3});
            if (give_bottle_reference) f.puzzle->water_bottle = &bottle;
        });
        // The order matters: the objects exist by now but no frame has run, so what starts in the
        // next two frames sees the seeded keys.
        if (set_store) set_store(store());
        frames(2);
    }
    bool burning() { return f.fire_effect->get<ParticleSystem>()->isPlaying(); }
    bool key_takeable() { return f.key->get<Collider>()->enabled(); }
    void use_point() {
        ok("approach Fireplace_interaction_point");
        ok("prompt Fireplace_interaction_point");
    }
};

TEST_F(FireplaceTest, WithoutTheBottleThePointOnlyAsksForWater) {
    build_fireplace();
    EXPECT_TRUE(burning());
    EXPECT_FALSE(key_takeable());
    use_point();
    EXPECT_EQ(down_text(), "Need to put out the fire.");
    EXPECT_TRUE(burning());
    EXPECT_FALSE(key_takeable());
    // The point has to stay active so the player can come back with the bottle.
    EXPECT_TRUE(f.interaction_point->active_self());
    EXPECT_EQ(store().GetInt("Fireplace_fire_extinguished"), 0);
}

TEST_F(FireplaceTest, TheBottlePutsTheFireOutForGoodAndLeavesTheInventory) {
    build_fireplace();
    inventory().Add_to_inventory(object("Water_bottle"));
    use_point();
    EXPECT_FALSE(burning());
    EXPECT_FALSE(f.fire_light->active_self());
    EXPECT_TRUE(f.smoke_effect->active_self());
    EXPECT_TRUE(key_takeable());
    EXPECT_FALSE(f.interaction_point->active_in_hierarchy());
    EXPECT_TRUE(inventory().items_in_inventory_LIST.empty());
    // The saved item state is 2 once the bottle is used up, whereas the next test seeds 1 to have
    // it carried at start.
    EXPECT_EQ(store().GetInt("Water_bottle"), 2);
    EXPECT_EQ(store().GetInt("Fireplace_fire_extinguished"), 1);
    EXPECT_NE(down_text(), "Need to put out the fire.");
}

TEST_F(FireplaceTest, ABottleRestoredIntoTheInventoryAtStartIsFoundByNameAndUsed) {
    give_bottle_reference = false;
    build_fireplace([](SaveStore& s) { s.SetInt("Water_bottle", 1); });
    GameObject* bottle = scene().find_any("Water_bottle");
    ASSERT_FALSE(bottle->active_self()) << "carried items are switched off";
    EXPECT_EQ(f.puzzle->water_bottle, bottle);
    use_point();
    EXPECT_FALSE(burning());
    EXPECT_TRUE(inventory().items_in_inventory_LIST.empty());
    EXPECT_EQ(store().GetInt("Water_bottle"), 2);
}

TEST_F(FireplaceTest, AfterAReloadWithTheFireOutThereIsNothingLeftToPutOut) {
    build_fireplace([](SaveStore& s) { s.SetInt("Fireplace_fire_extinguished", 1); });
    EXPECT_FALSE(f.fire_effect->active_self());
    EXPECT_FALSE(f.fire_light->active_self());
    // Smoke goes with the act of putting the fire out, so a reload with the fire already out shows
    // none.
    EXPECT_FALSE(f.smoke_effect->active_self());
    EXPECT_TRUE(key_takeable());
    EXPECT_FALSE(f.interaction_point->active_in_hierarchy());

    // Even reached some other way, the point no longer asks for water.
    f.interaction_point->SetActive(true);
    // Point and fire are switched back on by hand, a state the reload does not leave, to show that
    // the saved flag decides and not the visible flames.
    f.fire_effect->SetActive(true);
    f.point->Button_function();
    EXPECT_NE(down_text(), "Need to put out the fire.");
    EXPECT_FALSE(f.interaction_point->active_self());
}

}  // namespace
}  // namespace hh
