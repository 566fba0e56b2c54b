#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class GameObject;
class Text;

// The coin shop's owner on "Canvas_ADS_and_IAP": prices and rewards, the balance texts, the
// shop panel and its hint line. Purchases, the capture menu and ads come with the shop itself.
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
    std::vector<Text*> money_texts_AR;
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

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;

    // The shop's hint line: TEXT_ID in the current language for OFF_TIME game seconds.
    void Show_shop_down_text(int text_ID, float off_time);
    void Down_text_OFF();
    void Button_BACK();
    // Writes the current "Money" into every balance text.
    void Refresh_money_texts();
};

}  // namespace hh
