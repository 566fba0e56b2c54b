#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace hh {

class ADS_and_IAP;
class GameObject;
class Text;

// A hidden panel for testing: coins, teleports, wiping the saved state and a frame-rate
// counter. It opens through a key chord or three invisible buttons tapped in order, and only in
// a developer run (--dev): in a player's game it neither opens nor acts.
class Test_console : public Behaviour {
    HH_BEHAVIOUR(Test_console)
  public:
    // Both held, then the third pressed, opens the console; while both are held the arrows
    // set the game's speed.
    static constexpr Key kChordKey0 = Key::LeftCtrl;
    static constexpr Key kChordKey1 = Key::LeftShift;
    static constexpr Key kChordOpenKey = Key::Backquote;
    static constexpr int kMoney = 9999;
    static constexpr double kSlowMotion = 0.2;
    static inline const Vec3 kElevatorPoint{16, 0.7f, -7};

    bool show_FPS_ON = false;
    GameObject* test_console_prefab = nullptr;
    GameObject* FPS_prefab = nullptr;
    Text* FPS_text = nullptr;  // the counter's number, inside FPS_prefab
    GameObject* player_TR = nullptr;
    GameObject* player_1_floor_point = nullptr;
    int tap_counter = 0;
    // The hidden buttons' ids in the order they must be tapped.
    std::array<int, 3> tap_order{2, 0, 1};
    ADS_and_IAP* _ADS_and_IAP = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

    void Button_Add_money();
    void Button_Player_on_1_floor();
    void Button_Player_on_elevator();
    void Button_Save_delete();
    void Button_FPS();
    void Button_Console_OFF();
    void Button_Console_enabler(int button_ID);

  private:
    bool Chord_held() const;
    void Change_game_speed();
    void Show_console(bool shown);
    void Move_player_to(const Vec3& position);
    void Refresh_balance();
    void Update_FPS_counter();
};

}  // namespace hh
