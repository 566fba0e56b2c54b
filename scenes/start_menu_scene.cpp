#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/core/Start_menu.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

using namespace build;

constexpr Vec2 kMenuButtonSize{560, 92};
const Color kDisabledColor{0.18f, 0.16f, 0.16f, 1.0f};

// Rows count downward from 0, one tenth of the parent's height apart: row 0 is centred at 0.66 and
// row 4 at 0.66 - 0.4 = 0.26. The social row sits at 0.07, so a sixth row at 0.16 would come close
// to it.
Place menu_slot(int row) {
    return {{0.5f, 0.66f - 0.1f * static_cast<float>(row)}, kMenuButtonSize};
}

void build_main_buttons(GameObject& root, Start_menu& menu, ADS_and_IAP& shop) {
    text(root, "Title", "HOLLOW HOUSE", {{0.5f, 0.86f}, {1400, 160}}, 110);
    caption(button(root, "Button_New_Game", menu_slot(0), [&menu] { menu.Button_New_Game(); }), 0);
    caption(button(root, "Button_Continue", menu_slot(1), [&menu] { menu.Button_Continue(); }), 1);
    Button& challenge =
        button(root, "Button_Challenge", menu_slot(2), [&menu] { menu.Button_Challenge(); });
    // The menu keeps this caption so that its own code can reach the text later; the other
    // captions in the column are not stored.
    menu.challenge_button_find_room_text = &caption(challenge, 67, 34);
    caption(button(root, "Button_Options", menu_slot(3), [&menu] { menu.Button_Options(); }), 2);
    caption(button(root, "Button_Exit", menu_slot(4), [&menu] { menu.Button_Exit(); }), 4);

    // The shop button shows the balance.
    Button& shop_button =
        button(root, "Button_Shop", {{0.9f, 0.9f}, {280, 110}}, [&menu] { menu.Button_Shop(); });
    // The empty place is only a starting value, since stretch then fits the text to the button.
    // The "0" is a placeholder: registering the text in money_texts_AR puts it among the balance
    // texts the shop holds.
    Text& coins = text(shop_button.object(), "Button_Shop_coins", "0", {}, 48);
    coins.object().get<RectTransform>()->stretch(8);
    coins.color = {1.0f, 0.85f, 0.3f, 1.0f};
    shop.money_texts_AR.push_back(&coins);

    struct Social {
        const char* name;
        const char* caption;
        void (Start_menu::*op)();
    };
    const Social socials[] = {{"Button_TikTok", "TikTok", &Start_menu::Button_TikTok},
                              {"Button_VKONTAKTE", "VK", &Start_menu::Button_VKONTAKTE},
                              {"Button_YouTube", "YouTube", &Start_menu::Button_YouTube},
                              {"Button_Instagram", "Instagram", &Start_menu::Button_Instagram}};
    for (int i = 0; i < 4; ++i) {
        // The callback runs long after this function has returned, so it captures its own copy of
        // the entry; a reference into the local array would dangle. The four centres run 0.29,
        // 0.43, 0.57, 0.71, symmetric about the middle.
        const Social s = socials[i];
        const Place place{{0.29f + 0.14f * static_cast<float>(i), 0.07f}, {240, 72}};
        caption(button(root, s.name, place, [&menu, s] { (menu.*s.op)(); }), s.caption, 32);
    }
}

Button& back_button(GameObject& panel_object, Start_menu& menu) {
    Button& b = button(panel_object, "Button_Back", {{0.08f, 0.9f}, {140, 110}},
                       [&menu] { menu.Button_Back(); });
    caption(b, "<", 64);
    return b;
}

GameObject& build_options(GameObject& root, Start_menu& menu) {
    GameObject& p = panel(root, "Options_panel");
    label(p, "Options_title", 2, {{0.5f, 0.82f}, {900, 120}}, 80);
    label(p, "Language_label", 12, {{0.5f, 0.62f}, {900, 90}}, 52);
    // The language names are literal text, not text ids, so each stays written in its own language
    // and a player can find it whatever language is set.
    caption(button(p, "LanguageChange_0", {{0.38f, 0.48f}, {420, 100}},
                   [&menu] { menu.LanguageChange(0); }),
            "English");
    caption(button(p, "LanguageChange_1", {{0.62f, 0.48f}, {420, 100}},
                   [&menu] { menu.LanguageChange(1); }),
            "Русский");
    back_button(p, menu);
    return p;
}

// One mode of the mode choice: title, description and, for the playable ones, a button.
void mode_card(GameObject& p, const std::string& name, float x, int title_id, int text_id,
               std::function<void()> on_click, const std::string& price) {
    const Place card_place{{x, 0.5f}, {520, 560}};
    GameObject* card = nullptr;
    // An empty callback (nullptr at the call) selects the plain panel in the disabled colour, so
    // the card has no button to press. Both branches leave card set, and the texts below are
    // attached the same way to either kind.
    if (on_click) {
        Button& b = button(p, name, card_place, std::move(on_click));
        card = &b.object();
    } else {
        card = &panel(p, name, card_place, kDisabledColor);
    }
    label(*card, name + "_title", title_id, {{0.5f, 0.85f}, {480, 90}}, 52);
    label(*card, name + "_text", text_id, {{0.5f, 0.5f}, {460, 280}}, 34);
    if (!price.empty())
        text(*card, name + "_price", price, {{0.5f, 0.12f}, {460, 80}}, 44).color = {1.0f, 0.85f,
                                                                                     0.3f, 1.0f};
}

// The ghost price is turned into text here, once, so a later change of ghost_mode_price does not
// reach this card. The normal and extreme cards pass an empty price and get no price line.
GameObject& build_game_mode(GameObject& root, Start_menu& menu, const ADS_and_IAP& shop) {
    GameObject& p = panel(root, "Game_mode_panel");
    mode_card(
        p, "Button_Ghost_mode", 0.22f, 31, 32, [&menu] { menu.Button_Ghost_mode(); },
        std::to_string(shop.ghost_mode_price));
    mode_card(
        p, "Button_Normal_mode", 0.5f, 33, 34, [&menu] { menu.Button_Normal_mode(); }, "");
    // The third mode is shown but cannot be chosen yet.
    mode_card(p, "Extreme_mode", 0.78f, 35, 36, nullptr, "");
    back_button(p, menu);
    return p;
}

GameObject& build_new_game_warning(GameObject& root, Start_menu& menu) {
    GameObject& p = panel(root, "New_game_panel");
    label(p, "New_game_warning", 14, {{0.5f, 0.62f}, {1400, 140}}, 60);
    caption(button(p, "Button_New_game_RUN", {{0.5f, 0.4f}, {480, 110}},
                   [&menu] { menu.Button_New_game_RUN(); }),
            15, 52);
    back_button(p, menu);
    return p;
}

GameObject& build_loading(GameObject& root) {
    GameObject& p = panel(root, "Loading_panel", Color{0, 0, 0, 1});
    label(p, "Loading_text", 13, {{0.5f, 0.5f}, {900, 120}}, 64);
    return p;
}

}  // namespace

void build_start_menu_scene(Scene& scene) {
    GameObject& root = canvas(scene, "Canvas_Start_menu", 0);
    Start_menu& menu = root.add<Start_menu>();
    root.add<AudioSource>().clip = scene.engine().audio().clip("click");
    panel(root, "Background", Color{0.03f, 0.025f, 0.03f, 1.0f}).get<Image>()->raycast_target =
        false;

    // The shop canvas comes first so the menu can show its balance and read its prices.
    ADS_and_IAP& shop = build_shop_canvas(scene);
    // Start_menu opens the shop through these two pointers, which are owned by the shop canvas in
    // the same scene.
    menu._ADS_and_IAP = &shop;
    menu.shop_prefab = shop.shop_prefab;

    build_main_buttons(root, menu, shop);
    menu.options_prefab = &build_options(root, menu);
    menu.game_mode_prefab = &build_game_mode(root, menu, shop);
    menu.new_game_prefab = &build_new_game_warning(root, menu);
    menu.loading_prefab = &build_loading(root);
    menu.game_mode_prefab->SetActive(false);
    menu.new_game_prefab->SetActive(false);
    menu.loading_prefab->SetActive(false);
}

}  // namespace hh
