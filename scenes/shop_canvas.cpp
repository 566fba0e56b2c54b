#include "engine/core/engine.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace hh {

ADS_and_IAP& build_shop_canvas(Scene& scene) {
    using namespace build;
    GameObject& root = canvas(scene, "Canvas_ADS_and_IAP", 10);
    ADS_and_IAP& shop = root.add<ADS_and_IAP>();
    shop.buttons_sound = &root.add<AudioSource>();
    shop.buttons_sound->clip = scene.engine().audio().clip("click");

    GameObject& shop_panel = panel(root, "Shop_panel");
    label(shop_panel, "Shop_coins_label", 24, {{0.5f, 0.85f}, {360, 90}, {-120, 0}}, 56,
          Text::Align::Right);
    Text& balance = text(shop_panel, "Shop_coins_text", "0", {{0.5f, 0.85f}, {240, 90}, {130, 0}},
                         56, Text::Align::Left);
    Button& back = button(shop_panel, "Button_BACK", {{0.08f, 0.9f}, {140, 110}},
                          [&shop] { shop.Button_BACK(); });
    caption(back, "<", 64);
    shop_panel.SetActive(false);

    GameObject& down = area(root, "Shop_down_text_prefab", {{0.5f, 0.1f}, {1600, 100}});
    Text& down_text = text(down, "Shop_down_text", "", {}, 44);
    down_text.object().get<RectTransform>()->stretch();
    down.SetActive(false);

    shop.shop_prefab = &shop_panel;
    shop.shop_down_text_prefab = &down;
    shop.shop_down_text = &down_text;
    shop.money_texts_AR.push_back(&balance);
    return shop;
}

}  // namespace hh
