/*
 * Flips one kernel on each press and gives its digit to the turbine at once, while Update slides
 * the kernel to the matching position over the following frames.
 */
#include "game/puzzles/Turbine_kernel_button.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/puzzles/Turbine.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

namespace {
constexpr int kOut = 0, kIn = 1;
}  // namespace

void Turbine_kernel_button::describe(FieldList& f) {
    f("kernel_ID", kernel_ID);
    f("move_speed", move_speed);
    f("move_ON", move_ON);
    f("move_OFF", move_OFF);
    f("kernel_ON", kernel_ON);
}

void Turbine_kernel_button::Start() {
    if (!kernel_TR) return;
    kernel_OFF_position = kernel_TR->local_position;
    kernel_sound = kernel_TR->get<AudioSource>();
}

void Turbine_kernel_button::Button_function() {
    const bool was_on = kernel_ON;
    kernel_ON = !kernel_ON;
    if (_Turbine) _Turbine->Enter_password(kernel_ID, was_on ? kOut : kIn);
    // Exactly one of the two flags is set after a press, so a press in mid-slide turns the kernel
    // round from where it is.
    move_ON = !was_on;
    move_OFF = was_on;
    Play(kernel_sound);
}

void Turbine_kernel_button::Update() {
    if (move_ON && Move_kernel(kernel_ON_position)) move_ON = false;
    if (move_OFF && Move_kernel(kernel_OFF_position)) move_OFF = false;
}

bool Turbine_kernel_button::Move_kernel(const Vec3& target) {
    // A missing kernel counts as arrived, which clears the flag in Update.
    if (!kernel_TR) return true;
    kernel_TR->local_position =
        math::move_towards(kernel_TR->local_position, target, move_speed * delta_time());
    return kernel_TR->local_position == target;
}

}  // namespace hh
