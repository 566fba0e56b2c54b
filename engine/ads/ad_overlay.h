#pragma once

// The simulated video on screen: a canvas over everything that counts down in unscaled time
// (the game behind it is often frozen) and reports once, when it ends or is skipped.

#include <string>

#include "engine/ads/ads.h"
#include "engine/core/behaviour.h"

namespace hh {

class SimulatedAds;
class Scene;
class Text;

class AdOverlay : public Behaviour {
    HH_BEHAVIOUR(AdOverlay)
  public:
    static constexpr const char* kCanvasName = "Canvas_Ad";
    static constexpr const char* kSkipButtonName = "Button_Skip_ad";
    static constexpr int kSortOrder = 1000;  // above every canvas of the game

    // Builds the overlay in SCENE. A video that plays counts down SECONDS; any other RESULT
    // is reported on the overlay's first frame.
    static AdOverlay& build(Scene& scene, SimulatedAds& service, AdResult result, double seconds,
                            bool test_mode, AdsService::ResultCallback on_result);

    float remaining = 0;  // unscaled seconds left of the video
    AdResult result = AdResult::Finished;

    void describe(FieldList& f) override;
    void Update() override;
    void OnDestroy() override;

    void Button_Skip_ad() { End(AdResult::Skipped); }

  private:
    void End(AdResult ended_with);
    void Show_remaining();

    SimulatedAds* service_ = nullptr;
    AdsService::ResultCallback on_result_;
    Text* countdown_ = nullptr;
    bool ended_ = false;
};

}  // namespace hh
