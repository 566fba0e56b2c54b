#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Coin.h"
#include "game/player/PhisController.h"
#include "game/pursuers/Grandfather.h"
#include "scenes/props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

struct InventoryTest : ::testing::Test, PlayerScene {
    // Story items lying about, far from the player unless a test walks up to them.
    static void items(Scene& s) {
        props::key(s, "Key_0_basement", {-3, 0.01f, 6});
        props::key(s, "Key_1_children", {-1, 0.01f, 6});
        props::key(s, "Key_2_computer", {1, 0.01f, 6});
        props::key(s, "Water_bottle", {3, 0.01f, 6});
    }
    // Keeps the order of the inventory's list, so comparing the result checks the order of the
    // items as well as their names.
    std::vector<std::string> carried() {
        std::vector<std::string> names;
        for (auto* item : inventory().items_in_inventory_LIST) names.push_back(item->name);
        return names;
    }
    // Takes the parents into account, so a button inside a closed panel counts as not shown even
    // if it is active itself.
    bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }
    // Which slot the button is drawn on, or -1.
    int slot_of(const std::string& button) {
        // Compares centres on screen, to within half a pixel, so the answer depends on where the
        // button is drawn and not on how the objects are nested.
        const Rect at = e->ui().rect_of(object(button));
        for (size_t i = 0; i < ui.slots.size(); ++i) {
            const Rect slot = e->ui().rect_of(*ui.slots[i]);
            if (std::abs(slot.center().x - at.center().x) < 0.5f &&
                std::abs(slot.center().y - at.center().y) < 0.5f)
                return static_cast<int>(i);
        }
        return -1;
    }
    std::string text_of(const std::string& name) { return object(name).get<Text>()->text; }
    int key(const std::string& k) { return store().GetInt(k); }
};

TEST_F(InventoryTest, PickedUpItemsShowInThePanelInTheEditorOrderOfTheirButtons) {
    build([](Scene& s, PlayerScene&) { items(s); });
    // Picked up in the opposite order to the buttons, so pickup order and button order give
    // different slots.
    ok("approach Key_2_computer");
    ok("prompt Key_2_computer");
    ok("approach Key_0_basement");
    ok("prompt Key_0_basement");
    ok("expect inventory Key_2_computer Key_0_basement");
    EXPECT_EQ(key("Key_2_computer"), 1);
    EXPECT_FALSE(shown("Key_2_computer")) << "carried items leave the world";
    EXPECT_FALSE(object("Key_2_computer").get<Collider>()->enabled());
    // Until the panel opens, a new button goes to the slot of its pickup order.
    EXPECT_EQ(slot_of("Key_2_computer_button"), 0);

    // Opening the panel lays the buttons out again: Key_0_basement moves ahead into slot 0 and
    // Key_2_computer goes from 0 to 1. The missing Key_1_children leaves no gap between them.
    ok("tap Inventory_Button");
    EXPECT_TRUE(shown("Inventory_panel"));
    EXPECT_EQ(object("Inventory_Button").get<Image>()->color,
              inventory().inventory_ON_button_color);
    EXPECT_EQ(slot_of("Key_0_basement_button"), 0);
    EXPECT_EQ(slot_of("Key_2_computer_button"), 1);
    EXPECT_FALSE(shown("Key_1_children_button"));
    // The same button closes the panel, and its colour follows the state.
    ok("tap Inventory_Button");
    EXPECT_FALSE(shown("Inventory_panel"));
    EXPECT_EQ(object("Inventory_Button").get<Image>()->color,
              inventory().inventory_OFF_button_color);
}

TEST_F(InventoryTest, TheLastBeanTakesTheItemAwayAndTheNextCanBringsItBack) {
    build([](Scene& s, PlayerScene&) { props::bean_can(s, "Beans_0", {0, 0.06f, 3}); });
    // Three keys with separate roles: Beans_counter is the amount, Beans says that the item is
    // carried, and Beans_0 belongs to the can lying in the world.
    store().SetInt("Beans_counter", 1);
    store().SetInt("Beans", 1);
    store().SetInt("Beans_0", 1);
    frames(2);
    ok("expect inventory Beans");
    ok("tap Inventory_Button");
    EXPECT_EQ(text_of("Beans_counter_text"), "1");
    // Using the last one brings the counter to 0, which also removes the item, hides its button
    // and sets Beans back to 0.
    ok("tap Beans_button");
    EXPECT_EQ(text_of("Beans_counter_text"), "0");
    EXPECT_FALSE(shown("Beans_button"));
    EXPECT_EQ(key("Beans"), 0) << "not 2: the next pickup must add the item again";
    EXPECT_EQ(key("Beans_counter"), 0);
    ok("expect inventory");
    // Called directly because the button is hidden by now. The counter must stay at 0 and not drop
    // to -1.
    inventory().Button_Use_beans();  // nothing left: nothing happens
    EXPECT_EQ(key("Beans_counter"), 0);

    // The can sets the counter to 1 and, as Beans was 0, adds the item and its button again. Its
    // own key goes to 0.
    ok("approach Beans_0");
    ok("prompt Beans_0");
    ok("expect inventory Beans");
    EXPECT_EQ(key("Beans_counter"), 1);
    EXPECT_EQ(key("Beans"), 1);
    EXPECT_EQ(key("Beans_0"), 0);
    EXPECT_FALSE(shown("Beans_0"));
    EXPECT_TRUE(shown("Beans_button"));
}

TEST_F(InventoryTest, ASecondDoseOfAdrenalinRestartsTheRunAndTheLastOneLeavesTheInventory) {
    build();
    store().SetInt("Adrenalin_counter", 2);
    store().SetInt("Adrenalin", 1);
    frames(2);
    ok("expect inventory Adrenalin");
    PhisController& body = *rig.controller;
    AudioSource& sound = *inventory().adrenalin_use_sound;
    // Turns seconds into frames of 0.25 s, so 60 s is 240 frames. The added 0.5 rounds to the
    // nearest frame instead of cutting off.
    auto run_for = [&](double s) { e->run_frames(static_cast<int>(s / 0.25 + 0.5), 0.25); };

    ok("tap Inventory_Button");
    ok("tap Adrenalin_button");
    EXPECT_TRUE(body.isRun);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(text_of("Adrenalin_counter_text"), "1");
    // The second dose comes about 60 s after the first. Another 119 s makes 179 s since the first
    // dose, well past its 120 s, but still inside the second one's. The final 1.5 s passes that
    // end too.
    run_for(60);
    ok("tap Adrenalin_button");
    EXPECT_EQ(text_of("Adrenalin_counter_text"), "0");
    EXPECT_FALSE(shown("Adrenalin_button"));
    EXPECT_EQ(key("Adrenalin"), 0);
    ok("expect inventory");
    run_for(119);
    EXPECT_TRUE(body.isRun) << "120 s after the second dose, not the first";
    run_for(1.5);
    EXPECT_FALSE(body.isRun);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(InventoryTest, AnItemButtonTakesItsItemInHandPutsItAwayAndSwapsWithAnother) {
    build([](Scene& s, PlayerScene&) { items(s); });
    // With both keys at 1, start-up puts the items in the inventory without any walking.
    store().SetInt("Key_0_basement", 1);
    store().SetInt("Key_1_children", 1);
    frames(2);
    GameObject& k0 = object("Key_0_basement");
    GameObject& k1 = object("Key_1_children");
    Inventory& inv = inventory();

    ok("tap Inventory_Button");
    ok("tap Key_0_basement_button");
    EXPECT_EQ(inv.object_in_hand, &k0);
    EXPECT_TRUE(k0.active_in_hierarchy());
    // The item itself is switched on again and attached to the hand, so it sits at the hand's
    // position.
    EXPECT_EQ(k0.parent(), inv.hand_TR);
    EXPECT_NEAR(glm::length(k0.position() - inv.hand_TR->position()), 0, 1e-4f);
    // A second tap on the button of the held item puts it away and leaves the hand empty.
    ok("tap Key_0_basement_button");
    EXPECT_EQ(inv.object_in_hand, nullptr);
    EXPECT_FALSE(k0.active_self());

    ok("tap Key_0_basement_button");
    // Tapping another item's button while one is held swaps them in a single tap: the first is
    // switched off and the second takes its place.
    ok("tap Key_1_children_button");
    EXPECT_EQ(inv.object_in_hand, &k1);
    EXPECT_FALSE(k0.active_self());
    EXPECT_TRUE(k1.active_in_hierarchy());

    // A name not carried hides everything but still counts the last item as held, so its
    // button's next tap only clears it.
    inv.Take_in_hand("Key_2_computer");
    EXPECT_FALSE(k1.active_self());
    EXPECT_EQ(inv.object_in_hand, &k1);
    ok("tap Key_1_children_button");
    EXPECT_EQ(inv.object_in_hand, nullptr);
    EXPECT_FALSE(k1.active_self());

    inv.Remove_from_inventory(object("Key_2_computer"));  // not carried: nothing happens
    // Key_2_computer still lies in the world with its key at 0, and the call must leave both that
    // key and the two carried items alone.
    EXPECT_EQ(key("Key_2_computer"), 0);
    ok("expect inventory Key_0_basement Key_1_children");
}

TEST_F(InventoryTest, ThePistolButtonTakesThePistolOutAndPutsItAwayWithItsShotButton) {
    build([](Scene&, PlayerScene&) {});
    store().SetInt("Water_pistol", 1);
    frames(2);
    ok("expect inventory Water_pistol");
    // Taken before the first tap, since taking the pistol out and putting it away add one sound
    // apiece, making two.
    const int sounds = inventory().take_sound->play_count();
    ok("tap Inventory_Button");
    ok("tap Water_pistol_button");
    EXPECT_TRUE(shown("Water_pistol_in_hand"));
    EXPECT_TRUE(shown("BUTTON_Shot"));  // the pistol shows it itself
    ok("tap Water_pistol_button");
    EXPECT_FALSE(shown("Water_pistol_in_hand"));
    EXPECT_FALSE(shown("BUTTON_Shot"));
    EXPECT_EQ(inventory().take_sound->play_count(), sounds + 2);
}

TEST_F(InventoryTest, StartUpRestoresStoryItemsOnlyOutsideGhostModeAndBoughtOnesAlways) {
    struct Case {
        const char* mode;
        int ghost;
        std::vector<std::string> carried;
        bool used_key_in_world;
    };
    // Both cases store the same values and differ in ghost_mode_ON alone. Normally a story key of
    // 1 means carried and 2 means used up, so that item is neither carried nor in the world. In
    // ghost mode these values are passed over and the story items lie in their places.
    const Case cases[] = {
        {"normal", 0, {"Key_0_basement", "Water_bottle", "Electroneutralizer", "Beans"}, false},
        {"ghost", 1, {"Electroneutralizer", "Beans"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        build([](Scene& s, PlayerScene&) { items(s); });
        store().SetInt("ghost_mode_ON", c.ghost);
        store().SetInt("Key_0_basement", 1);
        store().SetInt("Key_1_children", 2);  // used on its door
        store().SetInt("Water_bottle", 1);
        store().SetInt("Electroneutralizer", 1);
        // The test does not write the Beans key: a counter above 0 is enough to restore the item.
        // Adrenalin with a counter of 0 is therefore absent from both lists.
        store().SetInt("Beans_counter", 2);
        store().SetInt("Adrenalin_counter", 0);
        frames(2);
        EXPECT_EQ(carried(), c.carried);
        EXPECT_EQ(shown("Key_1_children"), c.used_key_in_world);
        // Carried in the normal case and so gone from the world, but still lying there in ghost
        // mode.
        EXPECT_EQ(shown("Key_0_basement"), c.ghost == 1);
    }
}

TEST_F(InventoryTest, AThrownCoinFallsAndIsPickedUpAgainWithoutAKeyOfItsOwn) {
    build();
    store().SetInt("Money", 1);
    frames(2);
    ok("tap Throw_coin_Button");
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(text_of("Coin_text"), "0");
    GameObject* coin = scene().find("Thrown_coin");
    ASSERT_NE(coin, nullptr);
    // Physics moves the coin, so it needs time to fly and settle before its position is checked.
    EXPECT_FALSE(coin->get<Rigidbody>()->is_kinematic);
    seconds(3);
    EXPECT_GT(coin->position().z, 1.0f) << "thrown forward";
    EXPECT_LT(coin->position().y, 0.1f) << "and lying on the floor";

    ok("tap Throw_coin_Button");  // nothing left to throw
    EXPECT_EQ(down_text(), "Need to find coins.");
    // The refused throw shows its message and creates nothing, so the first coin is still the
    // single one in the scene.
    EXPECT_EQ(scene().find_objects_of_type<Coin>().size(), 1u);

    ok("approach Thrown_coin");
    ok("prompt Thrown_coin");
    EXPECT_EQ(store().GetInt("Money"), 1);
    EXPECT_EQ(text_of("Coin_text"), "1");
    // A placed coin records its pickup under its own name. The thrown one just pays its value back
    // and leaves no key behind.
    EXPECT_FALSE(store().HasKey("Thrown_coin"));

    store().SetInt("ghost_mode_ON", 1);
    // There is one coin to throw again, so the unchanged amount is due to ghost mode and not to an
    // empty purse.
    ok("tap Throw_coin_Button");
    EXPECT_EQ(store().GetInt("Money"), 1) << "no coins are thrown in ghost mode";
}

TEST_F(InventoryTest, ALandingCoinDrawsTheGrandfatherUnlessHeAlreadySeesThePlayer) {
    for (const int sees : {0, 1, 2}) {
        SCOPED_TRACE(sees);
        build([](Scene& s, PlayerScene&) {
            GameObject& g = s.create("Grandfather");
            g.tag = "Mob";
            g.local_position = {10, 0, 10};
            g.add<Grandfather>();
            s.create("Player_last_point_TRIG");
        });
        store().SetInt("Money", 1);
        store().SetInt("Cage_open", 1);
        frames(2);
        auto& g = *object("Grandfather").get<Grandfather>();
        // Set after the start-up frames and right before the throw, so the coin meets exactly this
        // state when it lands.
        g.sees_player_ID = sees;
        ok("tap Throw_coin_Button");
        // Gives the coin time to land, as he reacts to the landing and not to the throw.
        seconds(2);
        GameObject* coin = scene().find("Thrown_coin");
        ASSERT_NE(coin, nullptr);
        // From 0 he rises to 1 and from 1 he stays there, with the coin as his current point in
        // both cases. At 2 he keeps to the player, and the coin is not recorded.
        if (sees < 2) {
            EXPECT_EQ(g.current_coin_point, coin);
            EXPECT_EQ(g.sees_player_ID, 1);
        } else {
            EXPECT_EQ(g.current_coin_point, nullptr);
            EXPECT_EQ(g.sees_player_ID, 2);
        }
    }
}

}  // namespace
}  // namespace hh
