#include "game/pursuers/Robot_effect_unblock_button.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

namespace {

// What frees the player from each effect.
struct Release_tool {
    const char* effect;
    const char* charges_key;
    const char* ownership_key;  // also the name of the tool's inventory item
    int hint_text_ID;
};

const Release_tool kReleaseTools[] = {
    {"electro", keys::Electroneutralizer_counter, keys::Electroneutralizer,
     Robot_effect_unblock_button::kNeedNeutralizerText},
    {"grid", keys::Mesh_cutter_counter, keys::Mesh_cutter,
     Robot_effect_unblock_button::kNeedMeshCutterText},
};

// Gives null for an effect that is not in the table, and the tap is then ignored.
const Release_tool* tool_for(const std::string& effect) {
    for (const auto& tool : kReleaseTools)
        if (effect == tool.effect) return &tool;
    return nullptr;
}

}  // namespace

void Robot_effect_unblock_button::describe(FieldList& f) {
    f("timer", timer);
}

void Robot_effect_unblock_button::Awake() {
    register_call("Shop_button_OFF", [this] { Shop_button_OFF(); });
}

void Robot_effect_unblock_button::Start() {
    Find_player();
    if (GameObject* canvas = scene().find_any("Canvas_ADS_and_IAP"))
        _ADS_and_IAP = canvas->get<ADS_and_IAP>();
}

void Robot_effect_unblock_button::Find_player() {
    // Repeats the lookup until it has succeeded once, so callers need not rely on Start having
    // found the player.
    if (_PlAYER) return;
    if (GameObject* p = scene().find_with_tag("Player")) _PlAYER = p->get<PLAYER>();
}

void Robot_effect_unblock_button::OnEnable() {
    start_routine("Timer_COR", Timer_COR());
}

Routine Robot_effect_unblock_button::Timer_COR() {
    timer = kBlockSeconds;
    while (timer > 0) {
        // The text counts down to 1; at 0 the loop ends without writing it.
        if (timer_text) timer_text->text = std::to_string(timer);
        co_await wait(1);
        --timer;
    }
    Find_player();
    if (_PlAYER) _PlAYER->Robot_effect_unblock();
}

void Robot_effect_unblock_button::BUTTON_Robot_effect_unblock(const std::string& effect) {
    const Release_tool* tool = tool_for(effect);
    if (!tool) return;
    if (store().GetInt(tool->charges_key) <= 0) {
        Purchase_offer(tool->hint_text_ID);
        return;
    }
    Find_player();
    if (Inventory* inventory = _PlAYER ? _PlAYER->_Inventory : nullptr) {
        inventory->Use_robot_tool_charge(tool->ownership_key);
    } else {
        // No inventory to take the tool out of: only its keys change.
        const int left = store().GetInt(tool->charges_key) - 1;
        store().SetInt(tool->charges_key, left);
        // Going from 1 charge to 0 also gives up ownership, while going from 3 to 2 leaves it
        // alone.
        if (left == 0) store().SetInt(tool->ownership_key, 0);
    }
    store().Save();
    stop_routine("Timer_COR");
    if (_PlAYER) _PlAYER->Robot_effect_unblock();
}

void Robot_effect_unblock_button::Purchase_offer(int text_ID) {
    if (shop_button) shop_button->SetActive(true);
    Find_player();
    if (_PlAYER) _PlAYER->Show_down_text(text_ID, kOfferTextTime);
    // Another tap restarts the delay; otherwise the earlier call would hide the button too soon.
    cancel_invoke("Shop_button_OFF");
    invoke("Shop_button_OFF", kShopButtonTime);
}

void Robot_effect_unblock_button::Shop_button_OFF() {
    if (shop_button) shop_button->SetActive(false);
}

}  // namespace hh
