#include "game/player/Cam_touch_zone.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace hh {

void Cam_touch_zone::describe(FieldList& f) {
    f("PointerId", PointerId);
    f("Pressed", Pressed);
}

void Cam_touch_zone::Awake() {
    auto* area = object().get<PointerArea>();
    if (!area) {
        log().warning("Look zone " + object().name + " has no PointerArea: no finger reaches it");
        return;
    }
    area->on_down = [this](const PointerEvent& e) { OnPointerDown(e.pointer_id, e.position); };
    area->on_up = [this](const PointerEvent&) { OnPointerUp(); };
}

void Cam_touch_zone::OnPointerDown(int pointer_id, Vec2 position) {
    Pressed = true;
    PointerId = pointer_id;
    PointerOld = position;
}

void Cam_touch_zone::OnPointerUp() {
    Pressed = false;
}

void Cam_touch_zone::Update() {
    if (!Pressed) {
        TouchDist = {0, 0};
        return;
    }
    // The finger is followed by its id: positions in the touch list shift as other fingers
    // lift, and reading someone else's finger would jerk the view. A negative id is the mouse.
    Vec2 position{0, 0};
    if (const Touch* t = input().touch_by_id(PointerId)) {
        position = t->position;
    } else if (PointerId < 0) {
        position = input().mouse_position();
    } else {
        TouchDist = {0, 0};  // the finger is gone; its release is on its way
        return;
    }
    TouchDist = position - PointerOld;
    PointerOld = position;
}

}  // namespace hh
