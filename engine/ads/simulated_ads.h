#pragma once

// The advertising service the game ships with: a rewarded video simulated in the game itself.
// Showing it lays a full-screen overlay over the current scene with a countdown in unscaled
// time and a skip button, "Button_Skip_ad".

#include <string>

#include "engine/ads/ads.h"

namespace hh {

class AdOverlay;
class Engine;

class SimulatedAds : public AdsService {
  public:
    SimulatedAds(Engine& engine, AdsConfig config);

    void Initialize(const std::string& game_id, bool test_mode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, ResultCallback on_result) override;

    bool initialized() const { return initialized_; }
    bool showing() const { return overlay_ != nullptr; }
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }

    // The overlay tells the service it is gone, ended or with its scene.
    void overlay_closed(const AdOverlay& overlay);

  private:
    AdResult planned_result() const;

    Engine& engine_;
    bool initialized_ = false;
    double initialized_at_ = 0;  // unscaled seconds
    std::string game_id_;
    bool test_mode_ = true;
    AdOverlay* overlay_ = nullptr;
};

}  // namespace hh
