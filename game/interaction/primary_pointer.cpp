/*
 * Follows one pointer from press to release, so that another finger or button cannot take over in
 * between. Read clears the two one-frame flags, then looks either for the release of the pointer
 * it holds or for a new press, not for both in one call.
 */
#include "game/interaction/primary_pointer.h"

#include "engine/input/input.h"

namespace hh {

namespace {
constexpr int kPrimaryMouseButton = 0;

bool Finger_lifted(const Touch* touch) {
    // A finger that has vanished from the touch list counts as lifted, or the pointer would stay
    // held for good.
    return !touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
}
}  // namespace

void PrimaryPointer::Read(const Input& input) {
    went_down_ = false;
    went_up_ = false;
    if (held())
        Read_while_held(input);
    else
        Read_while_free(input);
}

void PrimaryPointer::Read_while_held(const Input& input) {
    // The button's plain state is tested too, so a release whose own frame was not read still ends
    // the hold.
    const bool released = mouse_held_ ? input.GetMouseButtonUp(kPrimaryMouseButton) ||
                                            !input.GetMouseButton(kPrimaryMouseButton)
                                      : Finger_lifted(input.touch_by_id(*finger_));
    if (!released) return;
    mouse_held_ = false;
    finger_.reset();
    went_up_ = true;
}

void PrimaryPointer::Read_while_free(const Input& input) {
    // A desktop click also arrives as a finger; the button is what counts there.
    if (input.GetMouseButtonDown(kPrimaryMouseButton)) {
        mouse_held_ = true;
        went_down_ = true;
        return;
    }
    for (const Touch& touch : input.touches())
        if (touch.phase != TouchPhase::Began) return;  // another finger was down first
    if (input.touches().empty()) return;
    // When several fingers land in the same frame, the first in the list is taken.
    finger_ = input.touches().front().id;
    went_down_ = true;
}

}  // namespace hh
