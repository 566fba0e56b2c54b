#include "game/shop/ADS_and_IAP.h"

#include "engine/core/engine.h"
#include "game/core/Translator.h"

namespace hh {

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
    register_call("Down_text_OFF", [this] { Down_text_OFF(); });
}

void ADS_and_IAP::Start() { Refresh_money_texts(); }

void ADS_and_IAP::Show_shop_down_text(int text_ID, float off_time) {
    if (shop_down_text_prefab) shop_down_text_prefab->SetActive(true);
    if (shop_down_text) shop_down_text->text = Translator::GetText(engine(), text_ID);
    // The newest hint decides when the line goes away.
    cancel_invoke("Down_text_OFF");
    invoke("Down_text_OFF", off_time);
}

void ADS_and_IAP::Down_text_OFF() {
    if (shop_down_text) shop_down_text->text.clear();
    if (shop_down_text_prefab) shop_down_text_prefab->SetActive(false);
}

void ADS_and_IAP::Button_BACK() {
    if (shop_prefab) shop_prefab->SetActive(false);
    if (buttons_sound) buttons_sound->Play();
}

void ADS_and_IAP::Refresh_money_texts() {
    const std::string balance = std::to_string(store().GetInt("Money"));
    for (auto* t : money_texts_AR)
        if (t) t->text = balance;
}

}  // namespace hh
