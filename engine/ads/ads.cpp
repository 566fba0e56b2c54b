/*
 * Turns ad modes into text and back through one shared table, and ad results into text.
 */
#include "engine/ads/ads.h"

namespace hh {

namespace {
struct ModeName {
    AdsMode mode;
    const char* name;
};
constexpr ModeName kModeNames[] = {{AdsMode::Ready, "ready"},
                                   {AdsMode::NeverReady, "never"},
                                   {AdsMode::Skip, "skip"},
                                   {AdsMode::Fail, "fail"}};
}  // namespace

// The match is exact and case-sensitive, so "Ready" is refused; on false, MODE keeps the value the
// caller gave it.
bool parse_ads_mode(const std::string& text, AdsMode& mode) {
    for (const auto& m : kModeNames)
        if (text == m.name) {
            mode = m.mode;
            return true;
        }
    return false;
}

// A mode without a row in the table reads as "ready".
const char* ads_mode_name(AdsMode mode) {
    for (const auto& m : kModeNames)
        if (m.mode == mode) return m.name;
    return "ready";
}

const char* ad_result_name(AdResult result) {
    switch (result) {
        case AdResult::Finished:
            return "finished";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace hh
