#include "scenes/capture_menu.h"

#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {
constexpr int kCouldNotEscapeText = 11;
constexpr int kBuyOneMoreTryText = 3;
constexpr int kStartOverText = 23;
constexpr int kCoinsText = 24;
}  // namespace

CaptureMenu build_capture_menu(Scene&, ADS_and_IAP& shop, Mob_attack_TRIG& attack) {
    using namespace build;
    GameObject& canvas = shop.object();
    CaptureMenu m;

    // The bottom strip stays clear: the hub's hint line answers a purchase refused there.
    GameObject& menu = panel(canvas, "Capture_menu", {{0.5f, 0.58f}, {1920, 900}},
                             Color{0.03f, 0.0f, 0.0f, 0.94f});
    label(menu, "Capture_title", kCouldNotEscapeText, {{0.5f, 0.78f}, {1500, 120}}, 64);
    label(menu, "Capture_coins_label", kCoinsText, {{0.5f, 0.64f}, {360, 80}, {-110, 0}}, 48,
          Text::Align::Right);
    Text& balance = text(menu, "Capture_coins_text", "0", {{0.5f, 0.64f}, {240, 80}, {140, 0}}, 48,
                         Text::Align::Left);
    shop.money_texts_AR.push_back(&balance);
    Button& buy = button(menu, "Button_Buy_one_more_try", {{0.5f, 0.46f}, {820, 130}},
                         [&shop] { shop.Button_Buy_one_more_try(); });
    caption(buy, kBuyOneMoreTryText, 48);
    Button& over = button(menu, "Button_Start_over", {{0.5f, 0.28f}, {820, 130}},
                          [&shop] { shop.Button_Start_over(); });
    caption(over, kStartOverText, 48);
    menu.SetActive(false);

    GameObject& game_over = panel(canvas, "Game_over_prefab", Color{0, 0, 0, 1});
    label(game_over, "Game_over_text", kCouldNotEscapeText, {{0.5f, 0.5f}, {1500, 140}}, 72);
    game_over.SetActive(false);

    shop.capture_menu = &menu;
    shop._Mob_attack_TRIG = &attack;
    attack.game_over_prefab = &game_over;
    m.menu = &menu;
    m.game_over = &game_over;
    return m;
}

}  // namespace hh
