#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace hh {

namespace {
// D and W together, {1, 1}, become about {0.71, 0.71}, length 1 like a single key; shorter vectors
// stay as they are.
Vec2 clamp_to_circle(Vec2 v) {
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}
}  // namespace

Joystick::Joystick() {
    on_down = [this](const PointerEvent& e) {
        finger_down_ = true;
        finger_id_ = e.pointer_id;
        track(e);
    };
    on_drag = [this](const PointerEvent& e) {
        if (finger_down_ && e.pointer_id == finger_id_) track(e);
    };
    on_up = [this](const PointerEvent& e) {
        if (e.pointer_id != finger_id_) return;
        finger_down_ = false;
        finger_value_ = {0, 0};
        place_handle({0, 0});
    };
}

void Joystick::place_handle(Vec2 value) {
    if (!handle) return;
    const Vec2 size = handle->offset_max - handle->offset_min;
    const RectTransform* own = object().get<RectTransform>();
    // Half the stick's own width: at 200 wide, a value of {0.5, 0} puts an 80 wide handle from 10
    // to 90 right of centre.
    const float travel = own ? (own->offset_max.x - own->offset_min.x) * 0.5f : 0.0f;
    handle->anchor_min = handle->anchor_max = {0.5f, 0.5f};
    handle->offset_min = value * travel - size * 0.5f;
    handle->offset_max = value * travel + size * 0.5f;
}

void Joystick::track(const PointerEvent& e) {
    const Rect r = engine().ui().rect_of(object());
    // At least one pixel, so an empty rectangle cannot cause a division by zero.
    const float radius = std::max(std::min(r.width(), r.height()) * 0.5f, 1.0f);
    finger_value_ = clamp_to_circle((e.position - r.center()) / radius);
    place_handle(finger_value_);
}

Vec2 Joystick::keys() const {
    if (!keyboard) return {0, 0};
    const Input& in = engine().input();
    Vec2 v{0, 0};
    if (in.GetKey(Key::D) || in.GetKey(Key::Right)) v.x += 1;
    if (in.GetKey(Key::A) || in.GetKey(Key::Left)) v.x -= 1;
    if (in.GetKey(Key::W) || in.GetKey(Key::Up)) v.y += 1;
    if (in.GetKey(Key::S) || in.GetKey(Key::Down)) v.y -= 1;
    return clamp_to_circle(v);
}

Vec2 Joystick::filtered(Vec2 raw) const {
    raw = clamp_to_circle(raw);
    return glm::length(raw) <= dead_zone ? Vec2{0, 0} : raw;
}

Vec2 Joystick::Direction() const {
    if (finger_down_) return filtered(finger_value_);
    if (held_ != Vec2{0, 0}) return filtered(held_);
    return filtered(keys());
}

}  // namespace hh
