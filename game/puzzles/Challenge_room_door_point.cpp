#include "game/puzzles/Challenge_room_door_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Leave_scene.h"
#include "game/core/Translator.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Interaction_obj.h"
#include "game/puzzles/challenge_texts.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

namespace {
constexpr int kDefaultPrice = 35;  // the shop's own, when no shop is wired in
}

void Challenge_room_door_point::Start() {
    if (_ADS_and_IAP) return;
    if (GameObject* shop = scene().find("Canvas_ADS_and_IAP"))
        _ADS_and_IAP = shop->get<ADS_and_IAP>();
}

int Challenge_room_door_point::challenge_room_enter_price() const {
    return _ADS_and_IAP ? _ADS_and_IAP->challenge_room_enter_price : kDefaultPrice;
}

void Challenge_room_door_point::Button_function() {
    if (challenge_door_ui) challenge_door_ui->SetActive(true);
    if (enter_button_text)
        enter_button_text->text = Text_with_amount(Translator::GetText(engine(), kEnterText),
                                                   challenge_room_enter_price());
    engine().set_time_scale(0);
    store().SetInt(keys::Challenge_room_unlocked, 1);
    store().Save();
    Interaction_obj::Release_button_of(object());
    Play_door_sound();
}

void Challenge_room_door_point::Button_Enter_to_Challenge_room() {
    const int price = challenge_room_enter_price();
    if (store().GetInt(keys::Money) < price) {
        if (_ADS_and_IAP)
            _ADS_and_IAP->Show_shop_down_text(kNotEnoughMoneyText, kNotEnoughMoneyTime);
        log().info("Not enough money for the challenge room");
    } else {
        // Paid and left in one save, with the house as the player leaves it.
        add_to_counter(store(), keys::Money, -price);
        Leave_scene(engine(), kChallengeScene);
    }
    Play_door_sound();
}

void Challenge_room_door_point::Button_Cancel() {
    engine().set_time_scale(1);
    if (challenge_door_ui) challenge_door_ui->SetActive(false);
    Play_door_sound();
}

void Challenge_room_door_point::Play_door_sound() {
    if (door_sound) door_sound->Play();
}

}  // namespace hh
