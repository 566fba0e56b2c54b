#include "game/shop/Test_console.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

void Test_console::describe(FieldList& f) {
    f("show_FPS_ON", show_FPS_ON);
    f("tap_counter", tap_counter);
}

void Test_console::Start() {
    if (!_ADS_and_IAP)
        if (GameObject* shop = scene().find_any("Canvas_ADS_and_IAP"))
            _ADS_and_IAP = shop->get<ADS_and_IAP>();
    if (!player_TR) player_TR = scene().find_with_tag("Player");
    Show_console(false);
    if (FPS_prefab) FPS_prefab->SetActive(show_FPS_ON);
}

void Test_console::Update() {
    // Runs ahead of the developer check, so the counter depends on show_FPS_ON alone.
    if (show_FPS_ON) Update_FPS_counter();
    if (!engine().dev_mode() || !Chord_held()) return;
    if (input().GetKeyDown(kChordOpenKey)) Show_console(true);
    Change_game_speed();
}

bool Test_console::Chord_held() const {
    return input().GetKey(kChordKey0) && input().GetKey(kChordKey1);
}

void Test_console::Change_game_speed() {
    if (input().GetKeyDown(Key::Up)) engine().set_time_scale(0);
    if (input().GetKeyDown(Key::Down)) engine().set_time_scale(1);
    // Doubles the current scale, so 1 becomes 2, then 4. A paused game stays at 0 until Down or
    // Left sets a new scale.
    if (input().GetKeyDown(Key::Right)) engine().set_time_scale(engine().time_scale() * 2);
    if (input().GetKeyDown(Key::Left)) engine().set_time_scale(kSlowMotion);
}

void Test_console::Update_FPS_counter() {
    if (!FPS_text) return;
    // Unscaled time keeps the reading independent of the game speed set by the arrows: 0.02 s
    // gives 50 even in slow motion.
    const double dt = time().unscaled_delta;
    FPS_text->text = dt > 0 ? std::to_string(static_cast<int>(std::lround(1.0 / dt))) : "-";
}

void Test_console::Show_console(bool shown) {
    if (test_console_prefab) test_console_prefab->SetActive(shown);
}

void Test_console::Button_Console_enabler(int button_ID) {
    if (!engine().dev_mode()) return;
    // A wrong tap clears the progress and does not count as a first tap itself: after 2, 2 the
    // sequence must begin again with 2.
    if (button_ID != tap_order[static_cast<size_t>(tap_counter)]) {
        tap_counter = 0;
        return;
    }
    if (++tap_counter < static_cast<int>(tap_order.size())) return;
    tap_counter = 0;
    Show_console(true);
}

// ---- the console's buttons ----

void Test_console::Button_Add_money() {
    if (!engine().dev_mode()) return;
    // Sets the balance instead of adding to it: 50 coins become 9999, not 10049.
    store().SetInt(keys::Money, kMoney);
    store().Save();
    Refresh_balance();
    Show_console(false);
}

void Test_console::Button_Player_on_1_floor() {
    if (!engine().dev_mode()) return;
    if (player_1_floor_point) Move_player_to(player_1_floor_point->position());
    Show_console(false);
}

void Test_console::Button_Player_on_elevator() {
    if (!engine().dev_mode()) return;
    Move_player_to(kElevatorPoint);
    Show_console(false);
}

void Test_console::Button_Save_delete() {
    if (!engine().dev_mode()) return;
    // Clears the whole store, not just the coins.
    store().DeleteAll();
    store().Save();
    Refresh_balance();
    Show_console(false);
}

void Test_console::Button_FPS() {
    if (!engine().dev_mode()) return;
    show_FPS_ON = !show_FPS_ON;
    if (FPS_prefab) FPS_prefab->SetActive(show_FPS_ON);
    Show_console(false);
}

void Test_console::Button_Console_OFF() {
    Show_console(false);
}

void Test_console::Move_player_to(const Vec3& position) {
    if (!player_TR) return;
    player_TR->set_position(position);
    // Without this, a player moved in mid-fall would arrive still carrying the old speed.
    if (auto* body = player_TR->get<Rigidbody>()) body->set_velocity({0, 0, 0});
}

void Test_console::Refresh_balance() {
    if (_ADS_and_IAP) _ADS_and_IAP->Refresh_money_texts();
}

}  // namespace hh
