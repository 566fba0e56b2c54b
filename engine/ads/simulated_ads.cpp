#include "engine/ads/simulated_ads.h"

#include "engine/ads/ad_overlay.h"
#include "engine/ads/ads.h"
#include "engine/core/engine.h"

namespace hh {

SimulatedAds::SimulatedAds(Engine& engine, AdsConfig config)
    : AdsService(std::move(config)), engine_(engine) {}

void SimulatedAds::Initialize(const std::string& game_id, bool test_mode) {
    initialized_ = true;
    initialized_at_ = engine_.time().unscaled_time;
    game_id_ = game_id;
    test_mode_ = test_mode;
    // Test videos need no identifier, so its absence is only worth a warning for live ads.
    if (game_id.empty()) {
        const std::string line = "Ads initialised without a game identifier";
        if (test_mode)
            engine_.log().info(line);
        else
            engine_.log().warning(line);
    }
    engine_.log().info(std::string("Ads initialised (mode ") + ads_mode_name(config_.mode) +
                       (test_mode ? ", test)" : ")"));
}

// With ready_after at 1, initialising at 10.0 gives a ready video from 11.0 on.
bool SimulatedAds::IsReady(const std::string& /*placement*/) const {
    if (!initialized_ || showing() || config_.mode == AdsMode::NeverReady) return false;
    return engine_.time().unscaled_time - initialized_at_ >= config_.ready_after;
}

AdResult SimulatedAds::planned_result() const {
    switch (config_.mode) {
        case AdsMode::Ready:
            return AdResult::Finished;
        case AdsMode::Skip:
            return AdResult::Skipped;
        case AdsMode::Fail:
        case AdsMode::NeverReady:
            return AdResult::Failed;
    }
    return AdResult::Failed;
}

void SimulatedAds::Show(const std::string& placement, ResultCallback on_result) {
    // A video that is not loaded fails, as a real one would; the overlay still reports it on
    // a later frame so callers never see their callback run inside Show.
    const AdResult result = IsReady(placement) ? planned_result() : AdResult::Failed;
    engine_.log().info("Ad '" + placement + "' shown");
    overlay_ = &AdOverlay::build(engine_.scene(), *this, result, config_.video_seconds, test_mode_,
                                 std::move(on_result));
}

// The pointers are compared so that an older overlay, closing after a newer one was shown, does
// not clear the newer one's entry.
void SimulatedAds::overlay_closed(const AdOverlay& overlay) {
    if (overlay_ == &overlay) overlay_ = nullptr;
}

}  // namespace hh
