#include <gtest/gtest.h>

#include <climits>

#include "game/core/counters.h"
#include "scenes/props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

TEST(SaturatingAdd, HoldsAtTheLimitsOfInt) {
    struct Case {
        int value, amount, sum;
    };
    const Case cases[] = {
        {15, 1, 16},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -125, INT_MAX - 125},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, 1, INT_MIN + 1},
        {-5, -INT_MAX, INT_MIN},
        {0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saturating_add(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

// Pickups on a store edited to the very top: the balance stays there instead of wrapping
// (the sanitised build stops on the overflow itself).
struct CounterPickupTest : ::testing::Test, PlayerScene {};

TEST_F(CounterPickupTest, ACoinOrABeanCanOnAFullCounterKeepsItFull) {
    build([](Scene& s, PlayerScene&) {
        props::coin(s, "Coin_a", {0, 1, 1});
        props::bean_can(s, "Beans_a", {1, 0.06f, 1});
    });
    store().SetInt("Money", INT_MAX);
    store().SetInt("Beans_counter", INT_MAX);
    frames(1);
    ok("approach Coin_a");
    ok("prompt Coin_a");
    EXPECT_EQ(store().GetInt("Money"), INT_MAX);
    ok("approach Beans_a");
    ok("prompt Beans_a");
    EXPECT_EQ(store().GetInt("Beans_counter"), INT_MAX);
    EXPECT_FALSE(object("Beans_a").active_self()) << "the can is still taken";
}

TEST_F(CounterPickupTest, AdrenalinOnAFullCounterKeepsItFull) {
    build();
    store().SetInt("Adrenalin_counter", INT_MAX);
    frames(1);
    GameObject& dose = scene().create("Adrenalin_a");
    hub().Get_adrenalin(dose);
    EXPECT_EQ(store().GetInt("Adrenalin_counter"), INT_MAX);
}

}  // namespace
}  // namespace hh
