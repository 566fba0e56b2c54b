#pragma once

#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "game/core/text_ids.h"

namespace hh {

class AudioSource;
class GameObject;
class Image;
class Ingame_menu;
class Mob_attack_TRIG;
class PLAYER;
class Text;

// Everything on "Canvas_ADS_and_IAP" that spends or earns coins through menus: the capture
// menu (one more try for coins or a watched ad, or start over), the coin shop and its
// description window, the money ad, the ad before a reload after a death, the shop's hint
// line, and the prices and rewards other menus read. Works in the start menu (no player) and
// in play.
class ADS_and_IAP : public Behaviour {
    HH_BEHAVIOUR(ADS_and_IAP)
  public:
    std::string ads_ID;  // a setting: the scene takes it from the ad service's configuration
    std::string ads_type = "rewardedVideo";
    bool test_mode = true;
    int one_more_try_price = 10;
    int add_money_from_ad = 10;
    int ghost_mode_price = 125;
    int water_pistol_price = 250;
    int water_pistol_ammo_price = 10;
    int challenge_room_enter_price = 35;
    int finish_challenge_reward = 130;
    GameObject* capture_menu = nullptr;
    std::vector<Text*> money_texts_AR;
    Mob_attack_TRIG* _Mob_attack_TRIG = nullptr;
    GameObject* loading_prefab = nullptr;
    GameObject* shop_prefab = nullptr;
    GameObject* shop_down_text_prefab = nullptr;
    Text* shop_down_text = nullptr;
    GameObject* bay_window_prefab = nullptr;
    std::vector<GameObject*> bay_buttons_AR;  // by product id
    Text* product_name_text = nullptr;
    Text* product_description_text = nullptr;
    Ingame_menu* _Ingame_menu = nullptr;
    int electroneutralizer_price = 12;
    int mesh_cutter_price = 12;
    int beans_price = 20;
    int adrenalin_price = 20;
    PLAYER* _PLAYER = nullptr;
    AudioSource* buttons_sound = nullptr;
    Image* no_ads_button_image = nullptr;
    int no_ads_price = 450;
    // The inventory items the shop adds, found by name at start (none in the start menu).
    GameObject* electroneutralizer = nullptr;
    GameObject* mesh_cutter = nullptr;
    GameObject* beans = nullptr;
    GameObject* adrenalin = nullptr;
    GameObject* water_pistol_for_inventory = nullptr;
    Image* water_pistol_button_image = nullptr;

    // Product ids of the description window.
    enum Product {
        kNoAds,
        kElectroneutralizer,
        kWaterPistol,
        kWaterPistolAmmo,
        kMeshCutter,
        kBeans,
        kAdrenalin,
        kProducts
    };
    static constexpr int kAdsNotReadyText = text_ids::kAdsNotReady;
    static constexpr int kNotEnoughMoneyText = text_ids::kNotEnoughMoney;
    static constexpr float kHintTime = 3;
    static constexpr double kLoadingCoverTime = 3;
    static constexpr int kAmmoPerPurchase = 3;
    static inline const Color kSoldColor{1, 0, 0, 1};

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;

    // Capture menu.
    void Capture_menu_ON();
    // The menu of a capture the game was left in, at scene start: nothing has moved since the
    // save that left it pending, and the pursuer is not even placed yet, so nothing is saved.
    void Restore_capture_menu();
    void Button_Buy_one_more_try();
    void Button_View_ad_to_one_more_try();
    void Show_ads_and_add_one_more_try();
    void Button_Start_over();
    void Show_ads_and_back_to_mainmenu();
    // After the player's death: the ad when one is ready, then the scene again.
    void Show_ads_and_reload_scene();

    // Shop.
    void Button_Show_ads_and_add_money();
    void Button_No_ads_buy();
    void Button_Electroneutralizer_buy();
    void Button_Mesh_cutter_buy();
    void Button_Beans_buy();
    void Button_Adrenalin_buy();
    void Button_Water_pistol_buy();
    void Button_Water_pistol_ammo_buy();
    void Button_Show_description(int bay_button_ID);
    void Button_Close_description();
    void Button_BACK();

    void Add_coins(int add_coins_number);
    // The shop's hint line: TEXT_ID in the current language for OFF_TIME game seconds.
    void Show_shop_down_text(int text_ID, float off_time);
    // The same line with a text of its own (one not in the text table).
    void Show_shop_down_message(const std::string& message, float off_time);
    void Down_text_OFF();
    // Writes the current "Money" into every balance text.
    void Refresh_money_texts();

    // Coins never wrap around: a hand-edited store may already hold the largest balance.
    static int Saturating_add(int balance, int amount);

  private:
    Routine Start_COR();
    void Find_scene_objects();
    void Take_hub_balance_text();
    void Show_sold_products();
    bool Ad_ready() const;
    void Show_ad(AdsService::ResultCallback on_result);
    void One_more_try_granted();
    // The capture menu over the game: the hub's controls and the pause button go while it is up.
    void Show_capture_menu(bool on);
    // The run ends from the capture menu: its panel gives way to the game-over one.
    void Start_over_now();
    PLAYER* Player_hub();
    // The money step of a purchase; false (and the shop's refusal) when PRICE is not there.
    bool Pay(int price);
    void Spend(int price);
    void Buy_counted_item(int price, GameObject* item, const char* item_key,
                          const char* counter_key);
    void Show_as_sold(Image* button_image);
    void Play_buttons_sound();
    void Show_hub_down_text(int text_ID);
};

}  // namespace hh
