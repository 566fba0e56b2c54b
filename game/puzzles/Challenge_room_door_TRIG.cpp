#include "game/puzzles/Challenge_room_door_TRIG.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/core/Leave_scene.h"
#include "game/core/Translator.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/challenge_texts.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

namespace {
constexpr int kDefaultReward = 130;  // the shop's own, when no shop is wired in
}

void Challenge_room_door_TRIG::describe(FieldList& f) {
    f("final_door", final_door);
    f("reward_paid", reward_paid);
}

void Challenge_room_door_TRIG::Start() {
    if (GameObject* base = scene().find("Random_room_base"))
        _Random_room_base = base->get<Challenge_room_base>();
    if (GameObject* shop = scene().find("Canvas_ADS_and_IAP"))
        _ADS_and_IAP = shop->get<ADS_and_IAP>();
}

bool Challenge_room_door_TRIG::Is_player(const Collider& other) {
    return other.object().tag == "Player";
}

void Challenge_room_door_TRIG::OnTriggerEnter(Collider& other) {
    if (!Is_player(other)) return;
    if (final_door) {
        if (!reward_paid) start_routine("Final_COR", Final_COR());
        return;
    }
    // Opened once for the whole passage, not toggled by every collider that comes and goes.
    if (++players_inside_ == 1 && _Door && !_Door->open) _Door->Try_to_open_door();
}

void Challenge_room_door_TRIG::OnTriggerExit(Collider& other) {
    if (!Is_player(other) || final_door || players_inside_ == 0) return;
    if (--players_inside_ == 0 && _Door && _Door->open) _Door->Try_to_open_door();
}

Routine Challenge_room_door_TRIG::Final_COR() {
    // Paid once, however often the player steps in and out before the menu comes.
    if (reward_paid) co_return;
    reward_paid = true;
    const int reward = _ADS_and_IAP ? _ADS_and_IAP->finish_challenge_reward : kDefaultReward;
    if (_ADS_and_IAP) _ADS_and_IAP->Add_coins(reward);
    log().info("The challenge is complete; paid " + std::to_string(reward) + " coins");
    if (GameObject* player = scene().find_with_tag("Player"))
        if (auto* hub = player->get<PLAYER>()) hub->Block_all_control();
    Show_final_screen(reward);
    co_await wait(kFinalTime);
    Leave_scene(engine(), kStartMenuScene);
}

void Challenge_room_door_TRIG::Show_final_screen(int reward) {
    GameObject* screen = _Random_room_base ? _Random_room_base->challenge_final_prefab : nullptr;
    if (!screen) return;
    screen->SetActive(true);
    // After it is shown: a label switched on rewrites the translated texts.
    if (auto* message = screen->get_in_children<Text>())
        message->text = Text_with_amount(Translator::GetText(engine(), kCompletedText), reward);
}

}  // namespace hh
