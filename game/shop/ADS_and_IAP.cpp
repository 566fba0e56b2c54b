#include "game/shop/ADS_and_IAP.h"

#include <climits>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/core/Translator.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Mob_attack_TRIG.h"

namespace hh {

namespace {

// Saved-state keys of the shop.

// The description window's texts by product id.
struct ProductTexts {
    int name_text;
    int description_text;
};
// Indexed by product id, name first: id 2 gives name text 38 and description text 39. The order
// must match bay_buttons_AR, which is indexed by the same id.
constexpr ProductTexts kProductTexts[ADS_and_IAP::kProducts] = {
    {26, 27}, {28, 29}, {38, 39}, {40, 41}, {47, 48}, {50, 51}, {54, 55}};

// Gives null when no object has the name, so callers must test the result.
template <class T>
T* component_on(const Scene& scene, const std::string& name) {
    GameObject* o = scene.find_any(name);
    return o ? o->get<T>() : nullptr;
}

void show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void ADS_and_IAP::describe(FieldList& f) {
    f("ads_ID", ads_ID);
    f("ads_type", ads_type);
    f("test_mode", test_mode);
    f("one_more_try_price", one_more_try_price);
    f("add_money_from_ad", add_money_from_ad);
    f("ghost_mode_price", ghost_mode_price);
    f("water_pistol_price", water_pistol_price);
    f("water_pistol_ammo_price", water_pistol_ammo_price);
    f("challenge_room_enter_price", challenge_room_enter_price);
    f("finish_challenge_reward", finish_challenge_reward);
    f("electroneutralizer_price", electroneutralizer_price);
    f("mesh_cutter_price", mesh_cutter_price);
    f("beans_price", beans_price);
    f("adrenalin_price", adrenalin_price);
    f("no_ads_price", no_ads_price);
}

void ADS_and_IAP::Awake() {
    // invoke and cancel_invoke reach the method through this name, so the strings there must match
    // it exactly.
    register_call("Down_text_OFF", [this] { Down_text_OFF(); });
}

void ADS_and_IAP::Start() {
    start_routine("Start_COR", Start_COR());
}

Routine ADS_and_IAP::Start_COR() {
    Find_scene_objects();
    show(loading_prefab, true);
    // Stays null in a scene with no "Player" object; purchases then change only the store.
    _PLAYER = nullptr;
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    _Ingame_menu = component_on<Ingame_menu>(scene(), "Canvas_InGameMenu");
    // Comes before the first refresh so that the hub's counter is filled in the same pass as the
    // others.
    Take_hub_balance_text();
    Show_sold_products();
    engine().ads().Initialize(ads_ID, test_mode);
    Refresh_money_texts();
    // In wall time: a capture restored at start freezes the game under the cover.
    co_await wait_unscaled(kLoadingCoverTime);
    show(loading_prefab, false);
    Refresh_money_texts();
}

void ADS_and_IAP::Find_scene_objects() {
    // Carried items are switched off, so they are looked up whether shown or not.
    electroneutralizer = scene().find_any("Electroneutralizer");
    mesh_cutter = scene().find_any("Mesh_cutter");
    beans = scene().find_any("Beans");
    adrenalin = scene().find_any("Adrenalin");
    water_pistol_for_inventory = scene().find_any("Water_pistol");
}

void ADS_and_IAP::Take_hub_balance_text() {
    // The hub's counter shows the same balance; left out, it would lag a purchase behind.
    Text* hub_coins = component_on<Text>(scene(), "Coin_text");
    if (!hub_coins) return;
    // Already listed, it is not added again, so a repeated call leaves no duplicates.
    for (Text* t : money_texts_AR)
        if (t == hub_coins) return;
    money_texts_AR.push_back(hub_coins);
}

void ADS_and_IAP::Show_sold_products() {
    if (store().GetInt(keys::No_ads) == 1) Show_as_sold(no_ads_button_image);
    if (store().GetInt(keys::Water_pistol) == 1) Show_as_sold(water_pistol_button_image);
}

void ADS_and_IAP::Show_as_sold(Image* button_image) {
    if (!button_image) return;
    button_image->color = kSoldColor;
    // The colour only marks the product as sold; this is what stops further taps on the button.
    if (auto* button = button_image->object().get<Button>()) button->interactable = false;
}

// ---- coins ----

int ADS_and_IAP::Saturating_add(int balance, int amount) {
    // Summed in 64 bits, because an int sum could overflow before it was checked. 2147483647 + 1
    // gives 2147483648 here and is cut back to INT_MAX.
    const long long sum = static_cast<long long>(balance) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void ADS_and_IAP::Refresh_money_texts() {
    // Read from the store each time, so the texts follow the saved balance and not a copy; call
    // this after the balance is written.
    const std::string balance = std::to_string(store().GetInt(keys::Money));
    for (auto* t : money_texts_AR)
        if (t) t->text = balance;
}

void ADS_and_IAP::Add_coins(int add_coins_number) {
    store().SetInt(keys::Money, Saturating_add(store().GetInt(keys::Money), add_coins_number));
    store().Save();
    Refresh_money_texts();
}

// Takes the coins without checking that there are enough, so callers compare the balance first. It
// also saves, which is why the shop handlers write the bought item's keys before calling it: item
// and payment then go into the same save.
void ADS_and_IAP::Spend(int price) {
    store().SetInt(keys::Money, Saturating_add(store().GetInt(keys::Money), -price));
    store().Save();
    Refresh_money_texts();
}

// Takes no coins despite its name: it only tells whether the balance covers the price, and shows
// the hint if not. A balance equal to the price is enough. A caller that gets true must still call
// Spend.
bool ADS_and_IAP::Pay(int price) {
    if (store().GetInt(keys::Money) < price) {
        Show_shop_down_text(kNotEnoughMoneyText, kHintTime);
        return false;
    }
    return true;
}

void ADS_and_IAP::Play_buttons_sound() {
    if (buttons_sound) buttons_sound->Play();
}

// ---- ads ----

bool ADS_and_IAP::Ad_ready() const {
    return engine().ads().IsReady(ads_type);
}

void ADS_and_IAP::Show_ad(AdsService::ResultCallback on_result) {
    engine().ads().Show(ads_type, std::move(on_result));
}

void ADS_and_IAP::Show_hub_down_text(int text_ID) {
    if (_PLAYER) _PLAYER->Show_down_text(text_ID, kHintTime);
}

// ---- capture menu ----

void ADS_and_IAP::Capture_menu_ON() {
    engine().set_time_scale(0);
    Show_capture_menu(true);
    // The run so far is kept: where the player and he stand, the doors, the scene.
    if (_Ingame_menu)
        _Ingame_menu->Save_ALL();
    else
        store().Save();
}

void ADS_and_IAP::Restore_capture_menu() {
    engine().set_time_scale(0);
    Show_capture_menu(true);
}

PLAYER* ADS_and_IAP::Player_hub() {
    // A capture restored at scene start may come before this canvas's own start.
    if (!_PLAYER)
        if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    return _PLAYER;
}

void ADS_and_IAP::Show_capture_menu(bool on) {
    show(capture_menu, on);
    if (PLAYER* hub = Player_hub()) hub->Cover_interface(on);
    show(scene().find_any("BUTTON_Pause"), !on);
}

void ADS_and_IAP::One_more_try_granted() {
    engine().set_time_scale(1);
    // The capture's end saves the run whole, the coins paid for it included.
    if (_Mob_attack_TRIG) _Mob_attack_TRIG->Player_to_basement();
    Show_capture_menu(false);
    store().Save();
}

void ADS_and_IAP::Button_Buy_one_more_try() {
    if (store().GetInt(keys::Money) < one_more_try_price) {
        Show_hub_down_text(kNotEnoughMoneyText);
    } else {
        // Not saved here: paid and not set free would ask for the coins again after a kill.
        store().SetInt(keys::Money,
                       Saturating_add(store().GetInt(keys::Money), -one_more_try_price));
        Refresh_money_texts();
        One_more_try_granted();
    }
    Play_buttons_sound();
}

void ADS_and_IAP::Button_View_ad_to_one_more_try() {
    Show_ads_and_add_one_more_try();
    Play_buttons_sound();
}

void ADS_and_IAP::Show_ads_and_add_one_more_try() {
    if (!Ad_ready()) {
        Show_hub_down_text(kAdsNotReadyText);
        return;
    }
    // Skipped, the menu stays and the game stays frozen; failed, it says so, as for no video.
    Show_ad([this](AdResult result) {
        if (result == AdResult::Finished) One_more_try_granted();
        if (result == AdResult::Failed) Show_hub_down_text(kAdsNotReadyText);
    });
}

void ADS_and_IAP::Start_over_now() {
    // The hub and the pause button stay away as the menu left them: the run is over.
    show(capture_menu, false);
    if (_Mob_attack_TRIG) _Mob_attack_TRIG->Game_over();
}

void ADS_and_IAP::Button_Start_over() {
    if (store().GetInt(keys::No_ads) != 0)
        Start_over_now();
    else
        Show_ads_and_back_to_mainmenu();
    Play_buttons_sound();
}

void ADS_and_IAP::Show_ads_and_back_to_mainmenu() {
    if (!Ad_ready()) {
        Start_over_now();
        return;
    }
    Show_ad([this](AdResult result) {
        // A video that cannot play is no video: the run ends as without one. Only a skip
        // leaves the menu, where each choice still leads on.
        if (result == AdResult::Failed) {
            Start_over_now();
            return;
        }
        if (result != AdResult::Finished) return;
        engine().set_time_scale(1);
        Start_over_now();
        Global::Game_over(engine());
    });
}

void ADS_and_IAP::Show_ads_and_reload_scene() {
    // Taken before the video and captured by value, so the callback reloads the scene that was
    // current when the ad was requested.
    const int this_scene = scene().build_index();
    if (!Ad_ready()) {
        engine().load_scene(this_scene);
        return;
    }
    // The video covers a dead player; nothing moves behind it until the scene comes back.
    engine().set_time_scale(0);
    // The result is ignored on purpose of the flow: finished, skipped or failed, the scene is
    // reloaded. The time scale set to 0 above is restored first.
    Show_ad([this, this_scene](AdResult) {
        engine().set_time_scale(1);
        engine().load_scene(this_scene);
    });
}

// ---- shop ----

void ADS_and_IAP::Button_Show_ads_and_add_money() {
    // Coins are added only in the callback of a finished video; the button sound plays at once in
    // either case.
    if (Ad_ready()) {
        Show_ad([this](AdResult result) {
            if (result == AdResult::Finished) Add_coins(add_money_from_ad);
        });
    } else {
        Show_shop_down_text(kAdsNotReadyText, kHintTime);
    }
    Play_buttons_sound();
}

void ADS_and_IAP::Button_No_ads_buy() {
    // Bought once for good: a second tap costs nothing.
    if (store().GetInt(keys::No_ads) == 0 && Pay(no_ads_price)) {
        // The button is shown as sold and the key is set before Spend, whose save then covers the
        // key too.
        Show_as_sold(no_ads_button_image);
        store().SetInt(keys::No_ads, 1);
        Spend(no_ads_price);
    }
    Play_buttons_sound();
}

void ADS_and_IAP::Buy_counted_item(int price, GameObject* item, const char* item_key,
                                   const char* counter_key) {
    // The item key says whether the item is carried, the counter how many there are. A first
    // purchase adds the item to the inventory and sets the key to 1; with the key at 1 and the
    // counter at 2, another one only raises the counter to 3.
    if (Pay(price)) {
        // In the start menu only the keys change; the inventory picks them up in play.
        if (_PLAYER && store().GetInt(item_key) == 0 && item && _PLAYER->_Inventory)
            _PLAYER->_Inventory->Add_to_inventory(*item);
        // Must come after the test above: set earlier, the key would never read 0 there and the
        // item would not be added to the inventory.
        store().SetInt(item_key, 1);
        store().SetInt(counter_key, Saturating_add(store().GetInt(counter_key), 1));
        Spend(price);
    }
    Play_buttons_sound();
}

void ADS_and_IAP::Button_Electroneutralizer_buy() {
    Buy_counted_item(electroneutralizer_price, electroneutralizer, keys::Electroneutralizer,
                     keys::Electroneutralizer_counter);
}

void ADS_and_IAP::Button_Mesh_cutter_buy() {
    Buy_counted_item(mesh_cutter_price, mesh_cutter, keys::Mesh_cutter, keys::Mesh_cutter_counter);
}

void ADS_and_IAP::Button_Beans_buy() {
    Buy_counted_item(beans_price, beans, keys::Beans, keys::Beans_counter);
}

void ADS_and_IAP::Button_Adrenalin_buy() {
    Buy_counted_item(adrenalin_price, adrenalin, keys::Adrenalin, keys::Adrenalin_counter);
}

void ADS_and_IAP::Button_Water_pistol_buy() {
    // Owned once and not counted, so a key already at 1 skips both the price check and the
    // payment.
    if (store().GetInt(keys::Water_pistol) != 1 && Pay(water_pistol_price)) {
        store().SetInt(keys::Water_pistol, 1);
        Spend(water_pistol_price);
        Show_as_sold(water_pistol_button_image);
        Refresh_money_texts();
        if (_PLAYER && _PLAYER->_Inventory && water_pistol_for_inventory)
            _PLAYER->_Inventory->Add_to_inventory(*water_pistol_for_inventory);
    }
    Play_buttons_sound();
}

void ADS_and_IAP::Button_Water_pistol_ammo_buy() {
    if (Pay(water_pistol_ammo_price)) {
        // The total is kept in a local so that the store and the shot button's text get the same
        // number.
        const int ammo = Saturating_add(store().GetInt(keys::Water_pistol_ammo), kAmmoPerPurchase);
        store().SetInt(keys::Water_pistol_ammo, ammo);
        Spend(water_pistol_ammo_price);
        if (_PLAYER && _PLAYER->water_pistol_shot_button_text)
            _PLAYER->water_pistol_shot_button_text->text = std::to_string(ammo);
    }
    Play_buttons_sound();
}

// ---- description window ----

void ADS_and_IAP::Button_Show_description(int bay_button_ID) {
    // The id indexes kProductTexts below, so anything outside 0 to kProducts - 1 must be turned
    // away before the window opens.
    if (bay_button_ID < 0 || bay_button_ID >= kProducts) {
        log().warning("No product with id " + std::to_string(bay_button_ID));
        return;
    }
    show(bay_window_prefab, true);
    // Shows the buy button whose index equals the id and hides the others, so one left from an
    // earlier product cannot be tapped here.
    for (size_t i = 0; i < bay_buttons_AR.size(); ++i)
        show(bay_buttons_AR[i], static_cast<int>(i) == bay_button_ID);
    const ProductTexts& texts = kProductTexts[bay_button_ID];
    if (product_name_text) product_name_text->text = Translator::GetText(engine(), texts.name_text);
    if (product_description_text)
        product_description_text->text = Translator::GetText(engine(), texts.description_text);
}

void ADS_and_IAP::Button_Close_description() {
    show(bay_window_prefab, false);
}

void ADS_and_IAP::Button_BACK() {
    show(shop_prefab, false);
    Play_buttons_sound();
}

// ---- hint line ----

void ADS_and_IAP::Show_shop_down_text(int text_ID, float off_time) {
    // Translates the id and leaves the display and its timer to Show_shop_down_message, which also
    // takes ready-made text.
    Show_shop_down_message(Translator::GetText(engine(), text_ID), off_time);
}

void ADS_and_IAP::Show_shop_down_message(const std::string& message, float off_time) {
    show(shop_down_text_prefab, true);
    if (shop_down_text) shop_down_text->text = message;
    // The newest hint decides when the line goes away.
    cancel_invoke("Down_text_OFF");
    // With an off_time of 4, a hint at second 0 followed by another at second 3 is cleared at
    // second 7, not at 4.
    invoke("Down_text_OFF", off_time);
}

// Run by the timer under its registered name; empties the text as well as hiding the line, so no
// old hint remains in it.
void ADS_and_IAP::Down_text_OFF() {
    if (shop_down_text) shop_down_text->text.clear();
    show(shop_down_text_prefab, false);
}

}  // namespace hh
