#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class GameObject;
class Universal_password;

// The laboratory's power: six kernels set to a binary code, and a start button that checks the
// setting against the code shown in the world. Right, and the laboratory has energy for good
// ("Nano_lab_energy_ON"); wrong, and the turbine winds down after the full check.
class Turbine : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Turbine)
  public:
    static constexpr int kKernels = 6;
    static constexpr float kHideKernelsTime = 0.3f;
    static constexpr float kSpinUpTime = 2;
    static constexpr float kCheckLightTime = 2;
    static constexpr float kSuccessSpeedFactor = 4;
    static constexpr float kFallSpeedFactor = 3;
    static constexpr float kRestoreSpeedFactor = 10;

    std::vector<GameObject*> indikators_AR;  // the check lights, lit in order
    std::vector<GameObject*> buttons_AR;     // the kernels' objects
    GameObject* energy_scale_TR_0 = nullptr;
    GameObject* energy_scale_TR_1 = nullptr;
    float current_energy_scale_Z = 0;
    float energy_scale_Z_pos_end = -1.6f;
    float energy_scale_Z_pos_start = 0;
    float energy_scale_move_speed = 10;
    float energy_scale_move_speed_start = 0;
    GameObject* turbine_rot_element = nullptr;
    bool rot_ON = false;
    bool energy_scale_ON = false;
    bool renergy_scale_OFF = false;
    bool energy_scale_FULL = false;
    AudioSource* rot_ON_sound = nullptr;
    AudioSource* turbine_OFF_sound = nullptr;
    AudioSource* energy_scale_FULL_sound = nullptr;
    AudioSource* kernel_check_sound = nullptr;
    AudioSource* turbine_button_sound = nullptr;
    AudioSource* energy_pumping_sound = nullptr;
    float rot_speed = 300;
    bool password_checking = false;
    std::string entered_password;  // empty until the first kernel is switched
    std::vector<char> entered_password_chars_AR;
    Universal_password* _Universal_password = nullptr;
    bool nano_laboratory_energy_ON = false;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void Button_function() override;

    Routine Turbine_rot_ON_COR();
    void Enter_password(int element_ID, int value);
    void Turbine_rot_OFF();
    void Nano_lab_energy_already_ON();

  private:
    bool Setting_right() const;
    void Energy_ON();
    void Show_kernels(bool shown);
    void Lights_OFF();
    void Set_gauges(float z);
    void Move_gauges();
};

}  // namespace hh
