/*
 * Slides a kernel between its rest point and the charger, one step per Update, and reports it to
 * the laboratory puzzle on arrival. A tap starts the way in, Kernel_OFF the way back; taps during
 * a move or while attached only make the click sound.
 */
#include "game/puzzles/Nano_kernel_button.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "game/puzzles/Nano_laboratory_puzzle.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

void Nano_kernel_button::describe(FieldList& f) {
    f("move_speed", move_speed);
    f("move_IN", move_IN);
    f("move_OUT", move_OUT);
    f("attached", attached);
}

void Nano_kernel_button::Start() {
    if (!button_sound) button_sound = object().get<AudioSource>();
    if (!kernel_TR) return;
    // Read before the kernel is moved to its rest point, or the charger position would be lost.
    kernels_center_point = kernel_TR->position();
    if (kernel_start_point) kernel_TR->set_position(kernel_start_point->position());
}

void Nano_kernel_button::Button_function() {
    Play(button_sound);
    if (move_IN || move_OUT || attached) return;
    move_IN = true;
    if (_Nano_laboratory_puzzle) Play(_Nano_laboratory_puzzle->kernel_move_sound);
}

void Nano_kernel_button::Kernel_OFF() {
    attached = false;
    move_IN = false;
    move_OUT = true;
}

void Nano_kernel_button::Update() {
    if (move_IN && Move_kernel(kernels_center_point)) Arrived();
    if (move_OUT &&
        Move_kernel(kernel_start_point ? kernel_start_point->position() : kernels_center_point))
        move_OUT = false;
}

void Nano_kernel_button::Arrived() {
    // Both flags are set before the report, because a rejected kernel gets Kernel_OFF during that
    // call; set afterwards, they would mark a returning kernel as attached.
    move_IN = false;
    attached = true;
    if (!_Nano_laboratory_puzzle) return;
    // A wrong kernel sends this one back too, so the sound comes before the verdict.
    Play(_Nano_laboratory_puzzle->kernel_attach_sound);
    _Nano_laboratory_puzzle->Nano_kernel_attach(kernel_TR ? kernel_TR->name : object().name);
}

bool Nano_kernel_button::Move_kernel(const Vec3& target) {
    // A button without a kernel counts as arrived at once and reports its own object's name.
    if (!kernel_TR) return true;
    // Judged on the step itself: the pose read back through a parent is not exact.
    const Vec3 next = math::move_towards(kernel_TR->position(), target, move_speed * delta_time());
    kernel_TR->set_position(next);
    return next == target;
}

}  // namespace hh
