#include "scenes/capture_menu.h"

#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/core/text_ids.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/shop_canvas.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

using namespace build;
using shop_layout::Box;
using shop_layout::fit;

constexpr int kBuyOneMoreTryText = text_ids::kBuyOneMoreTry;
constexpr int kCouldNotEscapeText = text_ids::kCouldNotEscape;
constexpr int kWatchAdForTryText = text_ids::kWatchAdForTry;
constexpr int kStartOverText = text_ids::kStartOver;

// A choice of the menu: its words on the left, and on the right what it costs, if anything.
Button& choice(GameObject& menu, const std::string& name, int text_id, const Box& box,
               std::function<void()> on_click, const std::string& cost, const char* cost_sprite) {
    Button& b = button(menu, name, {}, std::move(on_click));
    fit(b.object(), box);
    const float words_end = cost.empty() && !cost_sprite ? 0.97f : 0.76f;
    Text& words = label(b.object(), name + "_text", text_id, {}, 46);
    fit(words.object(), {0.03f, 0.08f, words_end, 0.92f});
    if (cost_sprite) {
        Image& icon =
            *panel(b.object(), name + "_icon", {}, Color{0.95f, 0.78f, 0.25f, 1}).get<Image>();
        icon.sprite = cost_sprite;
        icon.raycast_target = false;
        icon.object().get<RectTransform>()->place({0.82f, 0.5f}, {56, 56});
    }
    if (!cost.empty()) {
        Text& price = text(b.object(), name + "_price", cost, {}, 50, Text::Align::Left);
        // Beside the icon by reference pixels, so the two keep apart however narrow the button.
        price.object().get<RectTransform>()->place({0.82f, 0.5f}, {110, 70}, {28 + 12 + 55, 0});
        price.color = {1.0f, 0.85f, 0.3f, 1.0f};
    }
    return b;
}

}  // namespace

CaptureMenu build_capture_menu(Scene&, ADS_and_IAP& shop, Mob_attack_TRIG& attack) {
    GameObject& canvas = shop.object();
    CaptureMenu m;

    // The bottom strip stays clear on every screen shape: the hub's hint line answers a
    // refused purchase there.
    GameObject& menu = panel(canvas, "Capture_menu", {}, Color{0.03f, 0.0f, 0.0f, 0.94f});
    fit(menu, {0, 0.2f, 1, 1});
    Text& title = label(menu, "Capture_title", kCouldNotEscapeText, {}, 64);
    fit(title.object(), {0.05f, 0.84f, 0.95f, 0.98f});
    shop.money_texts_AR.push_back(
        &shop_layout::balance_row(menu, "Capture_coins", {0.25f, 0.72f, 0.75f, 0.82f}, 48));
    choice(
        menu, "Button_Buy_one_more_try", kBuyOneMoreTryText, {0.15f, 0.5f, 0.85f, 0.68f},
        [&shop] { shop.Button_Buy_one_more_try(); }, std::to_string(shop.one_more_try_price),
        sprites::kCoin);
    choice(
        menu, "Button_View_ad_to_one_more_try", kWatchAdForTryText, {0.15f, 0.28f, 0.85f, 0.46f},
        [&shop] { shop.Button_View_ad_to_one_more_try(); }, "", sprites::kArrow);
    choice(
        menu, "Button_Start_over", kStartOverText, {0.15f, 0.06f, 0.85f, 0.24f},
        [&shop] { shop.Button_Start_over(); }, "", nullptr);
    menu.SetActive(false);

    GameObject& game_over = panel(canvas, "Game_over_prefab", Color{0, 0, 0, 1});
    Text& game_over_text = label(game_over, "Game_over_text", kCouldNotEscapeText, {}, 72);
    fit(game_over_text.object(), {0.05f, 0.42f, 0.95f, 0.58f});
    game_over.SetActive(false);

    // Built after the shop's own panels, the menu would hide the shop's hint line.
    shop_layout::raise_overlays(shop);

    shop.capture_menu = &menu;
    shop._Mob_attack_TRIG = &attack;
    attack.game_over_prefab = &game_over;
    m.menu = &menu;
    m.game_over = &game_over;
    return m;
}

}  // namespace hh
