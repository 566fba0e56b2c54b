#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class GameObject;
class Nano_kernel_button;

// The charger: nine kernels attached in a hidden order, drawn anew at every scene load, charge
// the nano battery a few seconds after the ninth ("Nano_battery_charged"). A wrong kernel
// sends every kernel back and the count starts again; the order stays.
class Nano_laboratory_puzzle : public Behaviour {
    HH_BEHAVIOUR(Nano_laboratory_puzzle)
  public:
    static constexpr int kKernels = 9;

    std::vector<Nano_kernel_button*> _Nano_kernel_button_AR;
    std::string all_password_simbols = "012345678";
    std::string current_password;
    int attached_kernel_counter = 0;
    AudioSource* kernel_move_sound = nullptr;
    AudioSource* kernel_attach_sound = nullptr;
    AudioSource* wrong_sequence_sound = nullptr;
    AudioSource* battery_charged_sound = nullptr;
    AudioSource* battery_charging_sound = nullptr;
    float battery_charged_delay = 3;
    bool battery_charged = false;
    GameObject* battery_energy_sign_ON = nullptr;
    GameObject* battery_energy_sign_OFF = nullptr;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;

    void Nano_kernel_attach(const std::string& kernel_name);
    void Battery_charged();

  private:
    void Draw_order();
    void All_kernels_back();
};

}  // namespace hh
