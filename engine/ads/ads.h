#pragma once

// The advertising service as the game sees it: one rewarded-video placement that is
// initialised, asked whether it is ready, and shown with a callback that reports the result.

#include <functional>
#include <string>

#include "engine/ads/ads_config.h"

namespace hh {

enum class AdResult { Finished, Skipped, Failed };

// "ready", "never", "skip", "fail"; false for anything else.
bool parse_ads_mode(const std::string& text, AdsMode& mode);
const char* ads_mode_name(AdsMode mode);
const char* ad_result_name(AdResult result);

class AdsService {
  public:
    using ResultCallback = std::function<void(AdResult)>;

    explicit AdsService(AdsConfig config) : config_(std::move(config)) {}
    virtual ~AdsService() = default;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    virtual void Initialize(const std::string& game_id, bool test_mode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // The callback comes later on the main loop, never from inside Show; it is dropped when
    // the scene that asked goes away first.
    virtual void Show(const std::string& placement, ResultCallback on_result) = 0;

    // What the build was set up with; the shop reads its identifier and test flag from here.
    const AdsConfig& config() const { return config_; }

  protected:
    AdsConfig config_;
};

}  // namespace hh
