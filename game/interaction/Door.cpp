#include "game/interaction/Door.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/nav/navigation.h"
#include "engine/ui/ui.h"
#include "game/core/Story_step.h"
#include "game/core/save_keys.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"

namespace hh {

namespace {

// Maps any angle into [0, 360). fmod keeps the sign, so -90 stays -90 and needs the added turn to
// become 270.
float wrap360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

float component(const Quat& q, int axis) {
    return axis == 0 ? q.x : axis == 1 ? q.y : q.z;
}

// The local angle about AXIS. A door turned only about its axis reads its full angle from
// the quaternion: the Euler read-back folds an x angle past 90 degrees into the other two.
float angle_on_axis(const Quat& q, int axis) {
    constexpr float kPure = 1e-4f;
    bool pure = true;
    for (int other = 0; other < 3; ++other)
        if (other != axis && std::abs(component(q, other)) > kPure) pure = false;
    // A pure turn stores the cosine and sine of half its angle: 140 degrees about z gives w =
    // 0.342 and z = 0.940, atan2 yields 70, and doubling restores 140.
    if (pure) return wrap360(2 * std::atan2(component(q, axis), q.w) * math::kRad2Deg);
    return math::euler_angles(q)[axis];
}

Quat rotation_on_axis(int axis, float degrees) {
    Vec3 e{0, 0, 0};
    e[axis] = degrees;
    return math::euler(e);
}

}  // namespace

void Door::describe(FieldList& f) {
    f("interior_door", interior_door);
    f("onlyOpen", onlyOpen);
    f("canBeOpenedNow", canBeOpenedNow);
    f("open", open);
    f("moveForOpen", moveForOpen);
    f("openClose_time", openClose_time);
    f("doorXYZ_012", doorXYZ_012);
    f("openSpeed", openSpeed);
    f("distOrAngle", distOrAngle);
    f("close_sound_play_delay", close_sound_play_delay);
    f("knobRotAngle", knobRotAngle);
    f("knobXYZ_012", knobXYZ_012);
    f("startDistOrAngle", startDistOrAngle);
    f("openClose_ON", openClose_ON);
}

void Door::Awake() {
    register_call("OpenClose_OFF", [this] { OpenClose_OFF(); });
    register_call("Close_sound_play", [this] { Close_sound_play(); });
    register_call("KnobRot_OFF", [this] { KnobRot_OFF(); });
}

void Door::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) {
        _PLAYER = player->get<PLAYER>();
        _Inventory = player->get<Inventory>();
    }
    Unlock_if_key_used();
    startDistOrAngle = Current_dist_or_angle();
    previousPos = object().position();
    previousAngle = object().rotation();
    if (doorKnob) startRot = doorKnob->local_rotation;
}

// A key used up opened its door for good: whatever else the store says (a store saved by an
// older build with the key used and the door locked, or a door whose unlock is not saved, like
// the main door), the way stays open. A ghost run plays the house afresh.
void Door::Unlock_if_key_used() {
    constexpr int kKeyUsedUp = 2;
    if (!obj_for_opening_door || store().GetInt(keys::ghost_mode_ON) != 0) return;
    if (store().GetInt(obj_for_opening_door->name) == kKeyUsedUp) canBeOpenedNow = true;
}

float Door::Current_dist_or_angle() const {
    if (!Axis_valid()) return 0;
    if (moveForOpen) return object().local_position[doorXYZ_012];
    return angle_on_axis(object().local_rotation, doorXYZ_012);
}

void Door::Try_to_open_door() {
    if (canBeOpenedNow)
        Toggle();
    else
        Try_key();
}

void Door::Try_key() {
    if (!obj_for_opening_door || !_Inventory || _Inventory->items_in_inventory_LIST.empty()) {
        Closed();
        return;
    }
    bool used = false;
    // A copy: using the key takes it out of the list being walked.
    const auto carried = _Inventory->items_in_inventory_LIST;
    for (GameObject* item : carried) {
        if (item->name != obj_for_opening_door->name) continue;
        used = true;
        Story_step(store(), [&] {
            canBeOpenedNow = true;
            _Inventory->Remove_from_inventory(*item);
            if (!unlock_key.empty()) store().SetInt(unlock_key, 1);
        });
        if (useDoorKeySound) useDoorKeySound->Play();
        if (_PLAYER) _PLAYER->Show_down_text(kKeyUsedText, kTextTime);
        device().Vibrate();
    }
    // Unlocked now; it opens on the next tap.
    if (!used) Closed();
}

void Door::Toggle() {
    openClose_ON = true;
    // Restart the window, so that a tap in mid-swing gives the new direction its full
    // openClose_time instead of what the earlier tap left over.
    cancel_invoke("OpenClose_OFF");
    invoke("OpenClose_OFF", openClose_time);
    if (open) {
        open = false;
        cancel_invoke("Close_sound_play");
        invoke("Close_sound_play", close_sound_play_delay);
        return;
    }
    // Happens on the first opening only, since the pointer is cleared.
    if (obj_for_enable_after_open) {
        obj_for_enable_after_open->SetActive(true);
        obj_for_enable_after_open = nullptr;
    }
    open = true;
    // Opened again before the close sound came: the door is not shutting any more.
    cancel_invoke("Close_sound_play");
    if (openSound) openSound->Play();
    // Such a door gives up its toggle once opened, so Toggle cannot shut it by a later tap. It
    // stays passable for pursuers because open remains true.
    if (onlyOpen) {
        canBeOpenedNow = false;
        object().tag = "Untagged";
    }
    Jerk_knob(kKnobBackAfterOpen);
}

void Door::Closed() {
    if (notOpeningSound) notOpeningSound->Play();
    if (_PLAYER) _PLAYER->Show_down_text(kClosedText, kTextTime);
    Jerk_knob(kKnobBackAfterLocked);
}

void Door::Jerk_knob(float back_after) {
    if (!doorKnob) return;
    if (knobXYZ_012 >= 0 && knobXYZ_012 <= 2)
        doorKnob->local_rotation = rotation_on_axis(knobXYZ_012, knobRotAngle);
    cancel_invoke("KnobRot_OFF");
    invoke("KnobRot_OFF", back_after);
}

void Door::KnobRot_OFF() {
    if (doorKnob) doorKnob->local_rotation = startRot;
}

void Door::Close_sound_play() {
    if (closeSound) closeSound->Play();
}

void Door::Update() {
    // Comes before the early return because a resting door can change too: using a key sets
    // canBeOpenedNow without any movement.
    if (nav_doorway) nav_doorway->set_passable(Passable_for_pursuers());
    if (!openClose_ON) return;
    Update_move_sound();
    // With the default values, 140 degrees at 150 per second take about 0.93 seconds, well inside
    // the 3 second window. A slower door needs a longer openClose_time, or it stops short of its
    // target.
    Move_toward(open ? startDistOrAngle + distOrAngle : startDistOrAngle);
}

bool Door::Passable_for_pursuers() const {
    // A shut door is a wall to whoever walks the navigation mesh, unless he opens it himself.
    return open || (interior_door && canBeOpenedNow);
}

void Door::Update_move_sound() {
    if (!moveOrRotSound) return;
    bool moved = false;
    if (moveForOpen) {
        currentPos = object().position();
        moved = currentPos != previousPos;
        previousPos = currentPos;
    } else {
        currentAngle = object().rotation();
        moved = currentAngle != previousAngle;
        previousAngle = currentAngle;
    }
    if (!moved)
        moveOrRotSound->Pause();
    else if (!moveOrRotSound->isPlaying())
        moveOrRotSound->Play();
}

void Door::Move_toward(float target) {
    // An axis outside 0..2 names no axis; such a door stays where it is.
    if (!Axis_valid()) return;
    const float step = openSpeed * delta_time();
    if (moveForOpen) {
        const float along = object().local_position[doorXYZ_012];
        object().local_position.set(doorXYZ_012, math::move_towards(along, target, step));
        return;
    }
    const float angle = math::move_towards_angle(Current_dist_or_angle(), target, step);
    object().local_rotation = rotation_on_axis(doorXYZ_012, angle);
}

}  // namespace hh
