#include "engine/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads.h"
#include "engine/ads/simulated_ads.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace hh {

namespace {

RectTransform& placed(GameObject& object, Vec2 anchor, Vec2 size) {
    auto& rect = object.add<RectTransform>();
    rect.place(anchor, size);
    return rect;
}

Text& overlay_text(GameObject& parent, const std::string& name, const std::string& content,
                   Vec2 anchor, Vec2 size, float font_size) {
    GameObject& o = parent.scene().create(name, &parent);
    placed(o, anchor, size);
    Text& t = o.add<Text>();
    t.text = content;
    t.font_size = font_size;
    return t;
}

}  // namespace

AdOverlay& AdOverlay::build(Scene& scene, SimulatedAds& service, AdResult result, double seconds,
                            bool test_mode, AdsService::ResultCallback on_result) {
    scene.begin_build();
    GameObject& root = scene.create(kCanvasName);
    root.add<Canvas>().sort_order = kSortOrder;
    // The black screen takes every tap, so nothing of the game under it can be pressed.
    root.add<Image>().color = Color{0, 0, 0, 1};

    overlay_text(root, "Ad_title", test_mode ? "Advertisement (test)" : "Advertisement",
                 {0.5f, 0.62f}, {1400, 120}, 72);
    Text& countdown = overlay_text(root, "Ad_countdown", "", {0.5f, 0.45f}, {600, 140}, 96);

    GameObject& skip = scene.create(kSkipButtonName, &root);
    placed(skip, {0.88f, 0.9f}, {300, 110});
    skip.add<Image>().color = Color{0.25f, 0.25f, 0.25f, 1};
    Button& button = skip.add<Button>();
    button.operation = kSkipButtonName;
    overlay_text(skip, "Button_Skip_ad_text", "Skip", {0.5f, 0.5f}, {300, 110}, 48);

    AdOverlay& overlay = root.add<AdOverlay>();
    overlay.service_ = &service;
    overlay.result = result;
    overlay.remaining = static_cast<float>(seconds);
    overlay.on_result_ = std::move(on_result);
    overlay.countdown_ = &countdown;
    // Set this late because the handler needs the overlay, which is added to the root after the
    // button exists.
    button.on_click = [&overlay] { overlay.Button_Skip_ad(); };
    overlay.Show_remaining();
    scene.end_build();
    return overlay;
}

void AdOverlay::describe(FieldList& f) {
    f("remaining", remaining);
}

void AdOverlay::Update() {
    if (ended_) return;
    if (result != AdResult::Finished) {
        End(result);
        return;
    }
    remaining -= static_cast<float>(time().unscaled_delta);
    if (remaining <= 0) {
        End(AdResult::Finished);
        return;
    }
    Show_remaining();
}

// Rounds up, so 4.2 s left reads 5 and the last fraction of a second still reads 1; Update ends
// the video before a 0 would be drawn.
void AdOverlay::Show_remaining() {
    if (countdown_)
        countdown_->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining, 0.0f))));
}

void AdOverlay::End(AdResult ended_with) {
    if (ended_) return;
    ended_ = true;
    // The service is told before the callback runs, so showing() is already false if the callback
    // asks for another ad. Clearing service_ then keeps OnDestroy from announcing the same closing
    // twice.
    if (service_) service_->overlay_closed(*this);
    service_ = nullptr;
    log().info(std::string("Ad ended: ") + ad_result_name(ended_with));
    object().scene().destroy(object());
    // Taken out first: the callback may load a scene or show the next ad.
    AdsService::ResultCallback report = std::move(on_result_);
    on_result_ = nullptr;
    if (report) report(ended_with);
}

void AdOverlay::OnDestroy() {
    // Gone with its scene before the video ended: nobody is left to take the result.
    if (service_) service_->overlay_closed(*this);
    service_ = nullptr;
    on_result_ = nullptr;
}

}  // namespace hh
