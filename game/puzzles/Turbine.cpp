#include "game/puzzles/Turbine.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "game/core/save_keys.h"
#include "game/interaction/Interaction_obj.h"
#include "game/puzzles/Universal_password.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

void Turbine::describe(FieldList& f) {
    f("current_energy_scale_Z", current_energy_scale_Z);
    f("energy_scale_Z_pos_end", energy_scale_Z_pos_end);
    f("energy_scale_Z_pos_start", energy_scale_Z_pos_start);
    f("energy_scale_move_speed", energy_scale_move_speed);
    f("rot_ON", rot_ON);
    f("energy_scale_ON", energy_scale_ON);
    f("renergy_scale_OFF", renergy_scale_OFF);
    f("energy_scale_FULL", energy_scale_FULL);
    f("rot_speed", rot_speed);
    f("password_checking", password_checking);
    f("entered_password", entered_password);
    f("nano_laboratory_energy_ON", nano_laboratory_energy_ON);
}

void Turbine::Start() {
    entered_password_chars_AR.assign(kKernels, '0');
    if (energy_scale_TR_0) energy_scale_Z_pos_start = energy_scale_TR_0->local_position.z;
    current_energy_scale_Z = energy_scale_Z_pos_start;
    // Kept apart because the outcomes multiply the working speed; each new check starts from this
    // base again, so the factors never pile up from one try to the next.
    energy_scale_move_speed_start = energy_scale_move_speed;
    if (store().GetInt(keys::Nano_lab_energy_ON) == 1) Nano_lab_energy_already_ON();
}

// Brings back a saved success without a check: the gauges run to their end at ten times the base
// speed, 100 for a base of 10, and the kernels stay hidden.
void Turbine::Nano_lab_energy_already_ON() {
    energy_scale_move_speed = energy_scale_move_speed_start * kRestoreSpeedFactor;
    energy_scale_ON = true;
    nano_laboratory_energy_ON = true;
    Prompt_OFF(object());
    Show_kernels(false);
}

void Turbine::Button_function() {
    // Played before the guard, so even a press that is then ignored is heard.
    Play(turbine_button_sound);
    // The check sets its flag only after the kernels are away; a second press before that
    // must not start a second check.
    if (password_checking || nano_laboratory_energy_ON || is_routine_running("Turbine_rot_ON_COR"))
        return;
    start_routine("Turbine_rot_ON_COR", Turbine_rot_ON_COR());
}

// The waits add up to 0.3 + 2 + 6 * 2 = 14.3 seconds, whether the setting is right or wrong, as
// the comparison comes last.
Routine Turbine::Turbine_rot_ON_COR() {
    Show_kernels(false);
    co_await wait(kHideKernelsTime);
    password_checking = true;
    energy_scale_move_speed = energy_scale_move_speed_start;
    energy_scale_ON = true;
    renergy_scale_OFF = false;
    Play(rot_ON_sound);
    rot_ON = true;
    co_await wait(kSpinUpTime);
    for (int i = 0; i < kKernels; ++i) {
        // With fewer lights than kernels the surplus steps stay dark, but their sound and wait
        // still run.
        if (static_cast<size_t>(i) < indikators_AR.size()) Show(indikators_AR[i], true);
        Play(kernel_check_sound);
        co_await wait(kCheckLightTime);
    }
    if (Setting_right())
        Energy_ON();
    else
        Turbine_rot_OFF();
}

bool Turbine::Setting_right() const {
    // No entry before the first switch, so an untouched turbine never matches a code.
    return _Universal_password && !entered_password.empty() &&
           entered_password == _Universal_password->password;
}

void Turbine::Energy_ON() {
    energy_scale_move_speed *= kSuccessSpeedFactor;
    Play(energy_pumping_sound);
    nano_laboratory_energy_ON = true;
    Prompt_OFF(object());
    store().SetInt(keys::Nano_lab_energy_ON, 1);
}

// Readies the turbine for another try. The entered digits are kept, so they still match the
// kernels as they stand. The speed is tripled for the fall, 10 to 30 by default.
void Turbine::Turbine_rot_OFF() {
    Show_kernels(true);
    Lights_OFF();
    energy_scale_ON = false;
    renergy_scale_OFF = true;
    energy_scale_move_speed *= kFallSpeedFactor;
    password_checking = false;
    Play(turbine_OFF_sound);
    if (rot_ON_sound) rot_ON_sound->Stop();
    rot_ON = false;
}

void Turbine::Enter_password(int element_ID, int value) {
    if (element_ID < 0 || static_cast<size_t>(element_ID) >= entered_password_chars_AR.size())
        return;
    // Only the first character is kept, so the value has to be a single digit. Kernels not yet
    // switched count as '0': switching in only kernel 2 gives "001000".
    entered_password_chars_AR[static_cast<size_t>(element_ID)] = std::to_string(value).front();
    entered_password.assign(entered_password_chars_AR.begin(), entered_password_chars_AR.end());
}

void Turbine::Show_kernels(bool shown) {
    for (GameObject* kernel : buttons_AR) {
        if (!kernel) continue;
        if (!shown) Interaction_obj::Release_button_of(*kernel);
        kernel->SetActive(shown);
    }
}

void Turbine::Lights_OFF() {
    for (GameObject* light : indikators_AR) Show(light, false);
}

void Turbine::Update() {
    // The turn is multiplied on the right, which makes it go about the rotor's own y axis. At a
    // speed of 300, a frame of 0.02 seconds adds 6.
    if (rot_ON && turbine_rot_element)
        turbine_rot_element->local_rotation =
            turbine_rot_element->local_rotation * math::euler(0, rot_speed * delta_time(), 0);
    Move_gauges();
}

void Turbine::Move_gauges() {
    const float step = energy_scale_move_speed * delta_time();
    if (energy_scale_ON) {
        Set_gauges(math::move_towards(current_energy_scale_Z, energy_scale_Z_pos_end, step));
        // The exact comparison relies on move_towards landing on the target itself instead of
        // passing it. Clearing the flag below makes the arrival sounds happen once per rise.
        if (current_energy_scale_Z != energy_scale_Z_pos_end) return;
        energy_scale_ON = false;
        Play(energy_scale_FULL_sound);
        if (energy_pumping_sound) energy_pumping_sound->Stop();
        energy_scale_FULL = true;
    } else if (renergy_scale_OFF) {
        Set_gauges(math::move_towards(current_energy_scale_Z, energy_scale_Z_pos_start, step));
        if (current_energy_scale_Z == energy_scale_Z_pos_start) renergy_scale_OFF = false;
    }
}

void Turbine::Set_gauges(float z) {
    current_energy_scale_Z = z;
    for (GameObject* gauge : {energy_scale_TR_0, energy_scale_TR_1})
        if (gauge) gauge->local_position.set_z(z);
}

}  // namespace hh
