#pragma once

#include "engine/math/math.h"

namespace hh {

class GameObject;

// Moves an interface element so that its centre sits on PIXEL (screen pixels from the
// bottom-left), keeping its size: prompts follow their objects, item buttons go to slots.
void Move_to_screen_point(GameObject& element, Vec2 pixel);

}  // namespace hh
