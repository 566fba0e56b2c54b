#include "game/puzzles/Nano_laboratory_puzzle.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/save/save_store.h"
#include "game/core/save_keys.h"
#include "game/puzzles/Nano_kernel_button.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

void Nano_laboratory_puzzle::describe(FieldList& f) {
    f("all_password_simbols", all_password_simbols);
    f("attached_kernel_counter", attached_kernel_counter);
    f("battery_charged_delay", battery_charged_delay);
    f("battery_charged", battery_charged);
}

void Nano_laboratory_puzzle::Awake() {
    register_call("Battery_charged", [this] { Battery_charged(); });
}

void Nano_laboratory_puzzle::Start() {
    Draw_order();
    if (store().GetInt(keys::Nano_battery_charged) != 1) return;
    Battery_charged();
    for (Nano_kernel_button* kernel : _Nano_kernel_button_AR)
        if (kernel)
            if (auto* collider = kernel->object().get<Collider>()) collider->set_enabled(false);
}

void Nano_laboratory_puzzle::Draw_order() {
    // Never saved nor shown: the order is found by trying.
    for (int position = 0; position < kKernels && !all_password_simbols.empty(); ++position) {
        // Each pick is erased from the pool below, so no symbol repeats. From "012345678" a draw
        // of 4 takes '4' and leaves "01235678", where another draw of 4 takes '5'.
        const int drawn = random().range(0, static_cast<int>(all_password_simbols.size()));
        current_password.insert(current_password.begin() + position,
                                all_password_simbols[static_cast<size_t>(drawn)]);
        all_password_simbols.erase(static_cast<size_t>(drawn), 1);
    }
}

void Nano_laboratory_puzzle::Nano_kernel_attach(const std::string& kernel_name) {
    const size_t next = static_cast<size_t>(attached_kernel_counter);
    // The size check keeps the index inside the drawn order; a name that is not exactly one
    // character counts as wrong.
    if (next < current_password.size() && kernel_name.size() == 1 &&
        kernel_name[0] == current_password[next]) {
        if (++attached_kernel_counter == kKernels) {
            Play(battery_charging_sound);
            invoke("Battery_charged", battery_charged_delay);
        }
        return;
    }
    attached_kernel_counter = 0;
    All_kernels_back();
    Play(kernel_move_sound);
    Play(wrong_sequence_sound);
}

void Nano_laboratory_puzzle::All_kernels_back() {
    for (Nano_kernel_button* kernel : _Nano_kernel_button_AR)
        if (kernel) kernel->Kernel_OFF();
}

void Nano_laboratory_puzzle::Battery_charged() {
    // Also reached from Start on a charged save, where writing 1 again changes nothing.
    store().SetInt(keys::Nano_battery_charged, 1);
    battery_charged = true;
    Show(battery_energy_sign_ON, true);
    Show(battery_energy_sign_OFF, false);
    if (battery_charging_sound) battery_charging_sound->Stop();
    Play(battery_charged_sound);
}

}  // namespace hh
