#include "scenes/shop_canvas.h"

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/core/text_ids.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace shop_layout {

// Puts the anchors on the box's corners and clears the offsets, so the object keeps its share of
// the parent at whatever size the parent has. This overrides any placement the object was built
// with, which is why the builders here pass an empty one first. Offsets of one's own must be set
// after this call.
void fit(GameObject& object, const Box& box) {
    auto* rect = object.get<RectTransform>();
    if (!rect) rect = &object.add<RectTransform>();
    rect->anchor_min = {box.x0, box.y0};
    rect->anchor_max = {box.x1, box.y1};
    rect->offset_min = rect->offset_max = {0, 0};
}

namespace {
constexpr int kCoinsText = text_ids::kCoins;
constexpr float kLabelGap = 0.02f;  // of the row's width, between "Coins:" and the number
}  // namespace

// The label is right-aligned and ends at 0.49 of the row, the number left-aligned from 0.51, so
// the two stay together in the middle however long the number grows. The returned number starts as
// "0"; the caller has to register it with whatever keeps the balance up to date.
Text& balance_row(GameObject& parent, const std::string& name, const Box& row, float font_size) {
    GameObject& area = build::area(parent, name, {});
    fit(area, row);
    Text& label =
        build::label(area, name + "_label", kCoinsText, {}, font_size, Text::Align::Right);
    fit(label.object(), {0, 0, 0.5f - kLabelGap / 2, 1});
    Text& number = build::text(area, name + "_text", "0", {}, font_size, Text::Align::Left);
    fit(number.object(), {0.5f + kLabelGap / 2, 0, 1, 1});
    number.color = {1.0f, 0.85f, 0.3f, 1.0f};
    return number;
}

// Leaving the canvas and joining it again makes an overlay the last child, above panels that were
// added to the canvas after it. The loading cover goes second and so ends above the hint. Passing
// false keeps the local layout through both moves.
void raise_overlays(ADS_and_IAP& shop) {
    GameObject& canvas = shop.object();
    for (GameObject* overlay : {shop.shop_down_text_prefab, shop.loading_prefab}) {
        if (!overlay) continue;
        overlay->set_parent(nullptr, false);
        overlay->set_parent(&canvas, false);
    }
}

}  // namespace shop_layout

namespace {

using namespace build;
using shop_layout::Box;
using shop_layout::fit;

constexpr int kLoadingText = text_ids::kLoading;
const Color kPriceColor{1.0f, 0.85f, 0.3f, 1.0f};
const Color kTileColor{0.16f, 0.10f, 0.09f, 1.0f};

// What differs between products. The price and the purchase are pointers to members, so one loop
// can read and call them on the shop it is given.
struct ProductPlan {
    const char* buy_button;
    int name_text;
    int ADS_and_IAP::*price;
    void (ADS_and_IAP::*buy)();
};

// By product id, the order of the description window's table.
const ProductPlan kProducts[ADS_and_IAP::kProducts] = {
    {"Button_No_ads_buy", 26, &ADS_and_IAP::no_ads_price, &ADS_and_IAP::Button_No_ads_buy},
    {"Button_Electroneutralizer_buy", 28, &ADS_and_IAP::electroneutralizer_price,
     &ADS_and_IAP::Button_Electroneutralizer_buy},
    {"Button_Water_pistol_buy", 38, &ADS_and_IAP::water_pistol_price,
     &ADS_and_IAP::Button_Water_pistol_buy},
    {"Button_Water_pistol_ammo_buy", 40, &ADS_and_IAP::water_pistol_ammo_price,
     &ADS_and_IAP::Button_Water_pistol_ammo_buy},
    {"Button_Mesh_cutter_buy", 47, &ADS_and_IAP::mesh_cutter_price,
     &ADS_and_IAP::Button_Mesh_cutter_buy},
    {"Button_Beans_buy", 50, &ADS_and_IAP::beans_price, &ADS_and_IAP::Button_Beans_buy},
    {"Button_Adrenalin_buy", 54, &ADS_and_IAP::adrenalin_price, &ADS_and_IAP::Button_Adrenalin_buy},
};

// A coin and a number side by side inside BOX of PARENT.
void price_tag(GameObject& parent, const std::string& name, const std::string& amount,
               const Box& box, float font_size) {
    GameObject& tag = area(parent, name, {});
    fit(tag, box);
    Image& coin = *panel(tag, name + "_coin", {}, Color{0.95f, 0.78f, 0.25f, 1}).get<Image>();
    coin.sprite = sprites::kCoin;
    // The coin lies over a button and must let the tap through to it.
    coin.raycast_target = false;
    // A square coin at the left end, whatever the tag's shape.
    coin.object().get<RectTransform>()->place({0, 0.5f}, {font_size, font_size},
                                              {font_size * 0.6f, 0});
    Text& number = text(tag, name + "_text", amount, {}, font_size, Text::Align::Left);
    fit(number.object(), {0, 0, 1, 1});
    // Set after fit, which would clear it. At font size 40 the coin is 40 wide and the number
    // starts 52 from the left, just past it.
    number.object().get<RectTransform>()->offset_min = {font_size * 1.3f, 0};
    number.color = kPriceColor;
}

// One product of the grid: its name over its price; a tap opens the description window.
void product_tile(GameObject& grid, ADS_and_IAP& shop, int id, const Box& box) {
    const ProductPlan& p = kProducts[id];
    // The id is captured by value and the shop by reference, so the component has to live as long
    // as its buttons.
    Button& tile = button(
        grid, "Button_Show_description_" + std::to_string(id), {},
        [&shop, id] { shop.Button_Show_description(id); }, kTileColor);
    fit(tile.object(), box);
    Text& name = label(tile.object(), tile.object().name + "_name", p.name_text, {}, 38);
    fit(name.object(), {0.05f, 0.40f, 0.95f, 0.95f});
    // The amount is read from the shop once, while the tile is being built.
    price_tag(tile.object(), tile.object().name + "_price", std::to_string(shop.*p.price),
              {0.25f, 0.06f, 0.85f, 0.34f}, 40);
}

// The money ad sits in the grid's last cell.
void money_ad_tile(GameObject& grid, ADS_and_IAP& shop, const Box& box) {
    Button& tile = button(
        grid, "Button_Show_ads_and_add_money", {},
        [&shop] { shop.Button_Show_ads_and_add_money(); }, Color{0.12f, 0.22f, 0.12f, 1});
    fit(tile.object(), box);
    Image& play = *panel(tile.object(), "Money_ad_icon", {{0.5f, 0.68f}, {90, 90}},
                         Color{0.9f, 0.9f, 0.9f, 1})
                       .get<Image>();
    play.sprite = sprites::kArrow;
    play.raycast_target = false;
    // Appended rather than "+" + to_string(...): g++ 12's optimiser warns falsely (-Wrestrict)
    // on a literal prepended to a temporary string.
    std::string reward = "+";
    reward += std::to_string(shop.add_money_from_ad);
    price_tag(tile.object(), "Money_ad_reward", reward, {0.25f, 0.06f, 0.85f, 0.34f}, 40);
}

// Cells fill four columns and two rows from the top left, each 0.235 wide and 0.49 high with gaps
// of 0.02. Index 5 is column 1, row 1, giving x from 0.255 to 0.49 and y from 0 to 0.49. Index 7
// is the last that fits; 8 would fall below the grid.
Box grid_cell(int index) {
    constexpr int kColumns = 4;
    constexpr float kGap = 0.02f;
    const int column = index % kColumns, row = index / kColumns;
    const float w = (1 - kGap * (kColumns - 1)) / kColumns, h = (1 - kGap) / 2;
    const float x0 = static_cast<float>(column) * (w + kGap);
    const float y1 = 1 - static_cast<float>(row) * (h + kGap);
    return {x0, y1 - h, x0 + w, y1};
}

// The window a tile opens: the product's name and description and its buy button.
void build_description_window(GameObject& shop_panel, ADS_and_IAP& shop) {
    // One window serves the whole grid: the name and description texts start empty and are left to
    // the shop component to fill.
    GameObject& window = panel(shop_panel, "Bay_window_prefab", {}, Color{0.08f, 0.05f, 0.05f, 1});
    fit(window, {0.12f, 0.1f, 0.88f, 0.9f});
    shop.product_name_text = &text(window, "Product_name_text", "", {}, 60);
    fit(shop.product_name_text->object(), {0.05f, 0.76f, 0.87f, 0.95f});
    shop.product_description_text = &text(window, "Product_description_text", "", {}, 44);
    fit(shop.product_description_text->object(), {0.06f, 0.38f, 0.94f, 0.74f});
    Button& close = button(window, "Button_Close_description", {},
                           [&shop] { shop.Button_Close_description(); });
    fit(close.object(), {0.89f, 0.82f, 0.98f, 0.97f});
    caption(close, "X", 56);

    // Each product has its own buy button, and they all take the same place in the window. They
    // are added in id order, so an index into bay_buttons_AR is a product id.
    for (int id = 0; id < ADS_and_IAP::kProducts; ++id) {
        const ProductPlan& p = kProducts[id];
        // Copies for the button's callback, which runs long after this loop's variables are gone.
        ADS_and_IAP* owner = &shop;
        auto buy = p.buy;
        Button& b = button(window, p.buy_button, {}, [owner, buy] { (owner->*buy)(); });
        fit(b.object(), {0.3f, 0.08f, 0.7f, 0.3f});
        price_tag(b.object(), std::string(p.buy_button) + "_price", std::to_string(shop.*p.price),
                  {0.28f, 0.1f, 0.9f, 0.9f}, 52);
        shop.bay_buttons_AR.push_back(&b.object());
    }
    // These look up buttons by product id and need the loop above to have filled the list.
    shop.no_ads_button_image = shop.bay_buttons_AR[ADS_and_IAP::kNoAds]->get<Image>();
    shop.water_pistol_button_image = shop.bay_buttons_AR[ADS_and_IAP::kWaterPistol]->get<Image>();
    shop.bay_window_prefab = &window;
    window.SetActive(false);
}

void build_shop_panel(GameObject& root, ADS_and_IAP& shop) {
    GameObject& shop_panel = panel(root, "Shop_panel", Color{0.04f, 0.03f, 0.03f, 1});
    Button& back = button(shop_panel, "Button_BACK", {}, [&shop] { shop.Button_BACK(); });
    fit(back.object(), {0.02f, 0.86f, 0.1f, 0.98f});
    caption(back, "<", 64);
    shop.money_texts_AR.push_back(
        &shop_layout::balance_row(shop_panel, "Shop_coins", {0.5f, 0.86f, 0.96f, 0.98f}, 56));

    GameObject& grid = area(shop_panel, "Shop_products", {});
    fit(grid, {0.04f, 0.06f, 0.96f, 0.82f});
    for (int id = 0; id < ADS_and_IAP::kProducts; ++id) product_tile(grid, shop, id, grid_cell(id));
    money_ad_tile(grid, shop, grid_cell(ADS_and_IAP::kProducts));

    // Comes after the grid, so that the window lies over the tiles.
    build_description_window(shop_panel, shop);
    shop.shop_prefab = &shop_panel;
    shop_panel.SetActive(false);
}

// Hangs from the canvas root, not from the shop panel, so it can be shown while the shop is
// closed. It takes no taps, leaving whatever lies beneath it usable.
void build_hint_line(GameObject& root, ADS_and_IAP& shop) {
    GameObject& line = panel(root, "Shop_down_text_prefab", {}, Color{0.02f, 0.02f, 0.02f, 0.8f});
    fit(line, {0.08f, 0.16f, 0.92f, 0.25f});
    line.get<Image>()->raycast_target = false;
    Text& line_text = text(line, "Shop_down_text", "", {}, 44);
    fit(line_text.object(), {0.02f, 0.05f, 0.98f, 0.95f});
    shop.shop_down_text_prefab = &line;
    shop.shop_down_text = &line_text;
    line.SetActive(false);
}

void build_loading_cover(GameObject& root, ADS_and_IAP& shop) {
    GameObject& cover = panel(root, "Shop_loading_prefab", Color{0, 0, 0, 1});
    // Only a cover: the scene under it is already live, and a tap or a look goes through.
    cover.get<Image>()->raycast_target = false;
    Text& loading = label(cover, "Shop_loading_text", kLoadingText, {}, 64);
    fit(loading.object(), {0.1f, 0.42f, 0.9f, 0.58f});
    shop.loading_prefab = &cover;
    cover.SetActive(false);
}

}  // namespace

ADS_and_IAP& build_shop_canvas(Scene& scene) {
    GameObject& root = canvas(scene, "Canvas_ADS_and_IAP", 10);
    // The component sits on the canvas object itself; raise_overlays relies on this when it takes
    // shop.object() as the overlays' parent.
    ADS_and_IAP& shop = root.add<ADS_and_IAP>();
    shop.ads_ID = scene.engine().ads().config().game_id;
    shop.test_mode = scene.engine().ads().config().test_mode;
    shop.buttons_sound = &root.add<AudioSource>();
    shop.buttons_sound->clip = scene.engine().audio().clip("click");

    // Built from the bottom up: the hint has to lie over the shop panel, and the loading cover
    // over both.
    build_shop_panel(root, shop);
    build_hint_line(root, shop);
    build_loading_cover(root, shop);
    return shop;
}

}  // namespace hh
