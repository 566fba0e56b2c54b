/*
 * Hands the device its target frame rate once, as the scene starts.
 */
#include "game/shop/FPS_unlock.h"

#include "engine/device/device.h"

namespace hh {

void FPS_unlock::Start() {
    device().set_target_frame_rate(kFrameRate);
}

}  // namespace hh
