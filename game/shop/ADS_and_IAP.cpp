#include "game/shop/ADS_and_IAP.h"

#include "game/core/Ingame_menu.h"

#include "engine/core/engine.h"
#include "game/core/Translator.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Mob_attack_TRIG.h"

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

void ADS_and_IAP::Start() {
    // Carried items are switched off, so they are looked up whether shown or not.
    electroneutralizer = scene().find_any("Electroneutralizer");
    mesh_cutter = scene().find_any("Mesh_cutter");
    beans = scene().find_any("Beans");
    adrenalin = scene().find_any("Adrenalin");
    water_pistol_for_inventory = scene().find_any("Water_pistol");
    Refresh_money_texts();
}

void ADS_and_IAP::Show_shop_down_text(int text_ID, float off_time) {
    Show_shop_down_message(Translator::GetText(engine(), text_ID), off_time);
}

void ADS_and_IAP::Show_shop_down_message(const std::string& message, float off_time) {
    if (shop_down_text_prefab) shop_down_text_prefab->SetActive(true);
    if (shop_down_text) shop_down_text->text = message;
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
    const std::string balance = std::to_string(store().GetInt(keys::Money));
    for (auto* t : money_texts_AR)
        if (t) t->text = balance;
}

void ADS_and_IAP::Show_ads_and_reload_scene() {
    // No advertising service is wired in yet, so the ad is never ready: the scene comes
    // back at once, as it does whenever the ad is not ready.
    engine().load_scene(scene().build_index());
}

// ---- capture menu ----

namespace {
// The hub's hint line shows the capture menu's refusals; there is none in the start menu.
PLAYER* player_hub(const Scene& scene) {
    GameObject* p = scene.find_with_tag("Player");
    return p ? p->get<PLAYER>() : nullptr;
}
}  // namespace

void ADS_and_IAP::Capture_menu_ON() {
    engine().set_time_scale(0);
    if (capture_menu) capture_menu->SetActive(true);
    // The run so far is kept: where the player and he stand, the doors, the scene.
    GameObject* menu_canvas = scene().find("Canvas_InGameMenu");
    Ingame_menu* menu = menu_canvas ? menu_canvas->get<Ingame_menu>() : nullptr;
    if (menu)
        menu->Save_ALL();
    else
        store().Save();
}

void ADS_and_IAP::Button_Buy_one_more_try() {
    if (store().GetInt(keys::Money) < one_more_try_price) {
        if (PLAYER* hub = player_hub(scene()))
            hub->Show_down_text(kNotEnoughMoneyText, kCaptureMenuHintTime);
    } else {
        add_to_counter(store(), keys::Money, -one_more_try_price);
        store().Save();
        Refresh_money_texts();
        engine().set_time_scale(1);
        if (_Mob_attack_TRIG) _Mob_attack_TRIG->Player_to_basement();
        if (capture_menu) capture_menu->SetActive(false);
    }
    if (buttons_sound) buttons_sound->Play();
}

void ADS_and_IAP::Button_Start_over() {
    if (_Mob_attack_TRIG) _Mob_attack_TRIG->Game_over();
    if (buttons_sound) buttons_sound->Play();
}

}  // namespace hh
