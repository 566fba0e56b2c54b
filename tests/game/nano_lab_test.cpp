#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Nano_battery_on_door_point.h"
#include "game/puzzles/Nano_battery_on_lab_point.h"
#include "game/puzzles/Nano_kernel_button.h"
#include "game/puzzles/Nano_laboratory_puzzle.h"
#include "game/puzzles/Turbine.h"
#include "game/puzzles/Turbine_kernel_button.h"
#include "game/puzzles/Universal_password.h"
#include "scenes/lab_props.h"
#include "scenes/props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// Seconds from the press to the turbine's verdict. The success test brackets it: no energy at
// 14.1, energy at 14.5.
constexpr double kCheckTime = 14.3;

// ---- the turbine ----

struct TurbineTest : ::testing::Test, PlayerScene {
    lab_props::TurbineCode code;
    lab_props::TurbineParts t;

    void build_turbine() {
        build([this](Scene& s, PlayerScene&) {
            // The code has to be placed before the turbine, which is handed *code.source on the
            // next line.
            code = lab_props::place_turbine_code(s, {-2, 1.5f, 4}, 180);
            t = lab_props::place_turbine(s, {0, 0, 3}, 180, *code.source);
        });
        seconds(1.2);  // the code is read a second after the start
    }
    Turbine& turbine() { return *t.turbine; }
    void switch_kernel(int i) { t.kernel_buttons[static_cast<size_t>(i)]->Button_function(); }
    // Presses toggle, so this gives SETTING only when every kernel is still at zero. "010010"
    // presses buttons 1 and 4; a second call with the same string would undo the first.
    void set_kernels(const std::string& setting) {
        for (size_t i = 0; i < setting.size(); ++i)
            if (setting[i] == '1') switch_kernel(static_cast<int>(i));
    }
    // Looks at the first kernel only and takes it to speak for all six.
    bool kernels_shown() { return t.kernels[0]->active_self(); }
};

TEST_F(TurbineTest, AnUntouchedTurbineNeverSucceedsEvenAgainstAnAllZeroCode) {
    build_turbine();
    code.source->password = "000000";  // what six untouched kernels would spell
    turbine().Button_function();
    seconds(kCheckTime + 0.5);
    EXPECT_FALSE(turbine().nano_laboratory_energy_ON);
    EXPECT_EQ(store().GetInt("Nano_lab_energy_ON"), 0);
    EXPECT_TRUE(kernels_shown()) << "a failed check gives the kernels back";
    EXPECT_FALSE(turbine().rot_ON);
    EXPECT_FALSE(t.lights[5]->active_self());
}

TEST_F(TurbineTest, AKernelSwitchedTwiceIsBackToZero) {
    build_turbine();
    switch_kernel(2);
    // A kernel's index is its place in the string, counted from the left: button 2 changes the
    // third character.
    EXPECT_EQ(turbine().entered_password, "001000");
    switch_kernel(2);
    EXPECT_EQ(turbine().entered_password, "000000");
    EXPECT_FALSE(t.kernel_buttons[2]->kernel_ON);
    EXPECT_EQ(t.kernel_buttons[2]->kernel_sound->play_count(), 2);
}

TEST_F(TurbineTest, TheRightSettingGivesEnergyAtTheEndOfTheCheckAndAPressMeanwhileIsOnlyASound) {
    build_turbine();
    const std::string target = code.source->password;
    // Stops the test here on a wrong length, because set_kernels() uses positions in the string as
    // indices into the buttons.
    ASSERT_EQ(target.size(), 6u);
    set_kernels(target);
    turbine().Button_function();
    seconds(1);
    // This press must not start the check again. A restart at 1 s would put the verdict at 15.3 s,
    // after the last wait below has ended at 14.5 s.
    turbine().Button_function();  // during the check
    EXPECT_EQ(turbine().turbine_button_sound->play_count(), 2);
    EXPECT_FALSE(kernels_shown());
    // 1 + 13.1 = 14.1 s since the first press, just short of the verdict.
    seconds(kCheckTime - 1 - 0.2);
    EXPECT_FALSE(turbine().nano_laboratory_energy_ON) << "not before the sixth light's wait";
    seconds(0.4);
    EXPECT_TRUE(turbine().nano_laboratory_energy_ON);
    EXPECT_EQ(store().GetInt("Nano_lab_energy_ON"), 1);
    // Success is final: the collider goes off and the kernels stay hidden, whereas a failed check
    // brings them back.
    EXPECT_FALSE(t.root->get<Collider>()->enabled());
    EXPECT_FALSE(kernels_shown());
    EXPECT_TRUE(turbine().rot_ON);
}

// ---- the charger and the battery ----

struct ChargerTest : ::testing::Test, PlayerScene {
    lab_props::Charger c;

    void build_charger(std::function<void(SaveStore&)> set_store = {}) {
        build([this](Scene& s, PlayerScene&) { c = lab_props::place_charger(s, {0, 1, 2}, 180); });
        // The store is filled after the build but before the first frames, so the charger already
        // finds the saved values when it starts up.
        if (set_store) set_store(store());
        frames(2);
    }
    Nano_laboratory_puzzle& puzzle() { return *c.puzzle; }
    // Hands the symbols straight to the puzzle, so no kernel button is pressed and there is no
    // travel to wait for.
    void attach_all_in_order() {
        for (char symbol : std::string(puzzle().current_password))
            puzzle().Nano_kernel_attach(std::string(1, symbol));
    }
    int batteries_carried() {
        int n = 0;
        for (GameObject* item : inventory().items_in_inventory_LIST)
            n += item->name == "Nano_battery";
        return n;
    }
};

TEST_F(ChargerTest, TheOrderIsAShuffleOfTheNineSymbols) {
    build_charger();
    // Any shuffle of nine different symbols sorts to the same string, so the test holds whichever
    // order was drawn.
    std::string sorted = puzzle().current_password;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "012345678");
}

TEST_F(ChargerTest, TheBatteryIsRefusedWhileChargingAndTakenOnceCharged) {
    build_charger();
    attach_all_in_order();
    EXPECT_EQ(puzzle().attached_kernel_counter, 9);
    // Charging takes about three seconds from the ninth kernel: at 2.5 s the battery is still
    // refused, at 3.1 s it is ready.
    seconds(2.5);
    c.lab_point->Button_function();
    EXPECT_EQ(down_text(), "The nano-battery is not charged.");
    EXPECT_EQ(batteries_carried(), 0);
    EXPECT_EQ(store().GetInt("Nano_battery_charged"), 0);
    seconds(0.6);
    EXPECT_TRUE(puzzle().battery_charged);
    EXPECT_EQ(store().GetInt("Nano_battery_charged"), 1);
    EXPECT_TRUE(c.sign_ON->active_self());
    c.lab_point->Button_function();
    EXPECT_EQ(batteries_carried(), 1);
    EXPECT_EQ(store().GetInt("Nano_battery"), 1);
    EXPECT_FALSE(c.lab_point->battery->active_self());
    EXPECT_FALSE(c.battery->get<Collider>()->enabled());
}

TEST_F(ChargerTest, AWrongKernelSendsEveryKernelBackAndTheCountStartsAgain) {
    build_charger();
    const std::string order = puzzle().current_password;
    puzzle().Nano_kernel_attach(std::string(1, order[0]));
    // Skips order[1]. As no symbol occurs twice, order[2] is certain to be wrong here. The count
    // then falls to 0, so the correct first kernel is lost too.
    puzzle().Nano_kernel_attach(std::string(1, order[2]));
    EXPECT_EQ(puzzle().attached_kernel_counter, 0);
    for (Nano_kernel_button* k : c.kernel_buttons) EXPECT_TRUE(k->move_OUT);
    EXPECT_EQ(puzzle().current_password, order) << "the order stays for the scene";
}

TEST_F(ChargerTest, AKernelPressedOnItsWayOnlyClicksAndArrivesToBeCounted) {
    build_charger();
    // Turns the symbol into a button index: '7' becomes 7 and picks kernel_buttons[7].
    const int first = puzzle().current_password[0] - '0';
    Nano_kernel_button& k = *c.kernel_buttons[static_cast<size_t>(first)];
    k.Button_function();
    frames(1);
    k.Button_function();  // still travelling
    // Both presses click, but only the first sets the kernel moving.
    EXPECT_EQ(k.button_sound->play_count(), 2);
    EXPECT_EQ(puzzle().kernel_move_sound->play_count(), 1);
    // Waits for the arrival itself, with 3 as the limit, so the test does not depend on the exact
    // travel time.
    ASSERT_TRUE(testing::run_until(
        *e, [&] { return k.attached; }, 3));
    EXPECT_EQ(puzzle().attached_kernel_counter, 1);
}

// After a reload with the battery charged and already taken (carried, or put into its door),
// the charger shows the charged sign but offers no battery: no second item, no empty take.
TEST_F(ChargerTest, AfterAReloadATakenBatteryIsNotOfferedAgain) {
    // battery_key is the saved "Nano_battery" value: 1 while the battery is carried, 2 once it has
    // gone into the door.
    struct Case {
        int battery_key;
        int inserted;
        int carried;
    };
    for (const Case& k : {Case{1, 0, 1}, Case{2, 1, 0}}) {
        SCOPED_TRACE(k.battery_key);
        // Each case writes all three keys, so nothing from the case before can decide the outcome.
        build_charger([&](SaveStore& s) {
            s.SetInt("Nano_battery_charged", 1);
            s.SetInt("Nano_battery", k.battery_key);
            s.SetInt("Nano_battery_iserted_on_door", k.inserted);
        });
        EXPECT_TRUE(c.sign_ON->active_self());
        EXPECT_FALSE(c.lab_point->battery->active_self());
        EXPECT_FALSE(c.battery->get<Collider>()->enabled());
        c.lab_point->Button_function();
        // With key 1 the battery is back in the inventory after loading, so a second take would
        // make the count 2 instead of 1.
        EXPECT_EQ(batteries_carried(), k.carried);
        EXPECT_EQ(store().GetInt("Nano_battery"), k.battery_key);
    }
}

// ---- the battery door ----

struct BatteryDoorTest : ::testing::Test, PlayerScene {
    props::DoorParts door;
    lab_props::BatterySlot slot;

    void build_door(std::function<void(SaveStore&)> set_store = {}) {
        build([this](Scene& s, PlayerScene&) {
            // The door comes first because the slot is given its behaviour.
            door = props::swinging_door(s, "Nano_battery_door", {-0.45f, 0, 3}, 0);
            slot = lab_props::place_battery_door_slot(s, {0.8f, 1.2f, 2.95f}, 180, *door.behaviour);
            props::key(s, "Nano_battery", {2, 0.05f, -2});
        });
        if (set_store) set_store(store());
        frames(2);
    }
};

TEST_F(BatteryDoorTest, AfterAReloadWithTheBatteryInTheDoorOpensByItself) {
    build_door([](SaveStore& s) {
        s.SetInt("Nano_battery_iserted_on_door", 1);
        s.SetInt("Nano_battery", 2);
    });
    EXPECT_TRUE(door.behaviour->open);
    EXPECT_TRUE(slot.battery_on_door->active_self());
    EXPECT_FALSE(slot.root->get<Collider>()->enabled());
    seconds(2);
    // The absolute value accepts a swing in either direction.
    EXPECT_GT(std::abs(door.behaviour->Current_dist_or_angle() - door.behaviour->startDistOrAngle),
              90);
}

TEST_F(BatteryDoorTest, TheSlotAsksForTheBatteryThenTakesItForGood) {
    build_door();
    slot.point->Button_function();
    EXPECT_EQ(down_text(), "Nano-battery needed.");
    EXPECT_FALSE(door.behaviour->open);
    // Puts the item straight into the inventory, without walking to it or picking it up.
    inventory().Add_to_inventory(object("Nano_battery"));
    slot.point->Button_function();
    EXPECT_TRUE(door.behaviour->open);
    EXPECT_TRUE(inventory().items_in_inventory_LIST.empty());
    // The key moves from carried to 2 instead of back to 0, which is how a reload knows the
    // battery is spent.
    EXPECT_EQ(store().GetInt("Nano_battery"), 2);
    EXPECT_EQ(store().GetInt("Nano_battery_iserted_on_door"), 1);
}

}  // namespace
}  // namespace hh
