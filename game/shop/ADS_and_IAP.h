#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class GameObject;
class Mob_attack_TRIG;
class Text;

// The coin shop's owner on "Canvas_ADS_and_IAP": prices and rewards, the balance texts, the
// shop panel and its hint line, and the capture menu: one more try for coins, or start over.
class ADS_and_IAP : public Behaviour {
    HH_BEHAVIOUR(ADS_and_IAP)
  public:
    std::string ads_ID;  // the game's identifier at the advertising service, set by the build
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
    int electroneutralizer_price = 12;
    int mesh_cutter_price = 12;
    int beans_price = 20;
    int adrenalin_price = 20;
    AudioSource* buttons_sound = nullptr;
    int no_ads_price = 450;
    // The inventory items the shop adds, found by name at start (none in the start menu).
    GameObject* electroneutralizer = nullptr;
    GameObject* mesh_cutter = nullptr;
    GameObject* beans = nullptr;
    GameObject* adrenalin = nullptr;
    GameObject* water_pistol_for_inventory = nullptr;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;

    // The shop's hint line: TEXT_ID in the current language for OFF_TIME game seconds.
    void Show_shop_down_text(int text_ID, float off_time);
    // The same line with a text of its own (one not in the text table).
    void Show_shop_down_message(const std::string& message, float off_time);
    void Down_text_OFF();
    void Button_BACK();
    // Writes the current "Money" into every balance text.
    void Refresh_money_texts();
    // After the player's death: the ad, then the scene again.
    void Show_ads_and_reload_scene();

    static constexpr int kNotEnoughMoneyText = 21;
    static constexpr float kCaptureMenuHintTime = 3;
    // Freezes the game behind the capture menu and saves.
    void Capture_menu_ON();
    void Button_Buy_one_more_try();
    void Button_Start_over();
};

}  // namespace hh
