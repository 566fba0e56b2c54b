#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/ad_overlay.h"
#include "engine/ads/ads.h"
#include "engine/ads/simulated_ads.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::quiet_config;

constexpr const char* kPlacement = "rewardedVideo";

struct AdsTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    std::optional<AdResult> result;

    // Replaces any earlier engine, so a test may call it repeatedly. The scene is loaded before
    // the ads are initialised, and readiness is timed from that last call.
    void open(AdsMode mode) {
        EngineConfig config = quiet_config();
        config.ads.mode = mode;
        e = std::make_unique<Engine>(config);
        e->register_scene(0, "room", [](Scene& s) { s.create("Room"); });
        e->register_scene(1, "other", [](Scene& s) { s.create("Other"); });
        e->load_scene_now(0);
        e->ads().Initialize("1234567", true);
    }
    void frames(int n) { e->run_frames(n); }
    void show() {
        // The callback writes into the fixture, so an empty result means that nothing has been
        // reported yet.
        e->ads().Show(kPlacement, [this](AdResult r) { result = r; });
    }
    // Null when no video is on screen, which the tests use to tell that the overlay has gone.
    GameObject* overlay() const { return e->scene().find(AdOverlay::kCanvasName); }
};

TEST_F(AdsTest, AVideoIsReadyOneUnscaledSecondAfterInitialisationEvenWhileTheGameIsFrozen) {
    open(AdsMode::Ready);
    e->set_time_scale(0);
    // At 60 frames a second, 55 frames are about 0.92 s, just short of the second; the 6 below
    // bring it to about 1.02 s.
    frames(55);
    EXPECT_FALSE(e->ads().IsReady(kPlacement));
    frames(6);
    EXPECT_TRUE(e->ads().IsReady(kPlacement));
}

TEST_F(AdsTest, AWatchedVideoCountsDownInUnscaledTimeAndFinishes) {
    open(AdsMode::Ready);
    frames(61);
    e->set_time_scale(0);
    show();
    EXPECT_FALSE(result) << "the result never comes from inside Show";
    ASSERT_NE(overlay(), nullptr);
    EXPECT_FALSE(e->ads().IsReady(kPlacement)) << "one video at a time";
    // Four seconds into the video the countdown reads 1, so one second is left; the 62 frames
    // below pass the five-second end with a little to spare.
    frames(60 * 4);
    EXPECT_FALSE(result);
    EXPECT_EQ(e->scene().find("Ad_countdown")->get<Text>()->text, "1");
    frames(62);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, AdResult::Finished);
    // The result arrives before the overlay is gone, so one more frame is needed.
    e->tick(kFrame);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdsTest, TheSkipButtonEndsTheVideoAsSkipped) {
    open(AdsMode::Ready);
    frames(61);
    show();
    frames(30);
    Button* skip = e->ui().find_button(e->scene(), AdOverlay::kSkipButtonName);
    ASSERT_NE(skip, nullptr);
    // The click is only queued; the next tick delivers it.
    e->ui().queue_click(*skip);
    e->tick(kFrame);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, AdResult::Skipped);
    frames(61);
    EXPECT_TRUE(e->ads().IsReady(kPlacement)) << "the next video is ready again";
}

TEST_F(AdsTest, ModesForTestsDecideReadinessAndTheResult) {
    struct Case {
        AdsMode mode;
        bool ready;
        AdResult result;
    };
    const Case cases[] = {{AdsMode::NeverReady, false, AdResult::Failed},
                          {AdsMode::Skip, true, AdResult::Skipped},
                          {AdsMode::Fail, true, AdResult::Failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ads_mode_name(c.mode));
        // Clears the previous case's result, which would otherwise satisfy the check below by
        // itself.
        result.reset();
        open(c.mode);
        frames(61);
        EXPECT_EQ(e->ads().IsReady(kPlacement), c.ready);
        // Shown even when not ready: NeverReady must still answer, with Failed.
        show();
        frames(2);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.result);
    }
}

TEST_F(AdsTest, AVideoCutOffByASceneLoadReportsNothing) {
    open(AdsMode::Ready);
    frames(61);
    show();
    e->load_scene(1);
    // Six seconds is longer than the whole video, so a late result would have shown up by now.
    frames(60 * 6);
    EXPECT_FALSE(result);
    EXPECT_TRUE(e->ads().IsReady(kPlacement));
}

TEST(AdsStartUp, AMissingGameIdentifierIsOnlyAWarningForLiveAds) {
    struct Case {
        std::string game_id;
        bool test_mode;
        std::optional<Log::Level> level;  // of "Ads initialised without a game identifier"
    };
    const Case cases[] = {
        {"", true, Log::Level::Info},
        {"", false, Log::Level::Warning},
        {"1234567", true, std::nullopt},
        {"1234567", false, std::nullopt},
    };
    const std::string line = "Ads initialised without a game identifier";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game_id + (c.test_mode ? " test" : " live"));
        auto e = testing::engine_with_scene([](Scene& s) { s.create("Room"); });
        e->ads().Initialize(c.game_id, c.test_mode);
        for (Log::Level level : {Log::Level::Info, Log::Level::Warning})
            EXPECT_EQ(e->log().has_line(level, line), c.level == level)
                << "at level " << static_cast<int>(level);
    }
}

TEST(AdsModeNames, ParseTheSwitchesAndRefuseOthers) {
    for (AdsMode m : {AdsMode::Ready, AdsMode::NeverReady, AdsMode::Skip, AdsMode::Fail}) {
        AdsMode parsed = AdsMode::Ready;
        EXPECT_TRUE(parse_ads_mode(ads_mode_name(m), parsed));
        EXPECT_EQ(parsed, m);
    }
    // Starts from a value other than the default, to show that a refused name leaves the output
    // untouched.
    AdsMode parsed = AdsMode::Skip;
    EXPECT_FALSE(parse_ads_mode("sometimes", parsed));
    EXPECT_EQ(parsed, AdsMode::Skip);
}

}  // namespace
}  // namespace hh
