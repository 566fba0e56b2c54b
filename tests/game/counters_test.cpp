#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <string>

#include "engine/save/save_store.h"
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

// The game may be killed at any moment after a pickup: the coin must already be on disk.
struct CoinOnDiskTest : ::testing::Test, PlayerScene {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hh_coin_on_disk_" + std::to_string(getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        config.store_path = (dir / "store.db").string();
    }
    void TearDown() override {
        e.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(CoinOnDiskTest, ACoinPickedUpIsInTheStoreOnDiskWhileTheGameStillRuns) {
    build([](Scene& s, PlayerScene&) { props::coin(s, "Coin_a", {0, 1, 1}); });
    store().SetInt("Money", 3);
    store().SetInt("Coin_a", 1);
    frames(1);
    ok("approach Coin_a");
    ok("prompt Coin_a");
    ASSERT_EQ(store().GetInt("Money"), 4);

    // A second reader of the same file, with the first engine neither shut down nor flushed
    // by a test.
    Log reader_log;
    reader_log.set_stderr(false);
    SaveStore on_disk(config.store_path, reader_log);
    EXPECT_EQ(on_disk.GetInt("Money"), 4);
    EXPECT_EQ(on_disk.GetInt("Coin_a"), 0) << "the coin is recorded as taken";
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
