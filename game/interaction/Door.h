#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "game/core/text_ids.h"

namespace hh {

class AudioSource;
class GameObject;
class Inventory;
class NavDoorway;
class PLAYER;

// Every door, hatch, lid and cage door: swings about one local axis or slides along one,
// toggled by Try_to_open_door. A locked door opens to its key from the player's inventory.
class Door : public Behaviour {
    HH_BEHAVIOUR(Door)
  public:
    static constexpr int kClosedText = text_ids::kClosed;
    static constexpr int kKeyUsedText = text_ids::kKeyUsed;
    static constexpr float kTextTime = 4;
    static constexpr float kKnobBackAfterOpen = 0.5f;
    static constexpr float kKnobBackAfterLocked = 0.2f;

    bool interior_door = false;
    bool onlyOpen = false;
    bool canBeOpenedNow = false;
    // The walkable doorway this door closes for the pursuers, when the scene gives one.
    NavDoorway* nav_doorway = nullptr;
    bool open = false;
    bool moveForOpen = false;  // slides instead of swinging
    float openClose_time = 3;
    int doorXYZ_012 = 2;
    float openSpeed = 150;
    float distOrAngle = 140;
    float close_sound_play_delay = 0.7f;
    AudioSource* moveOrRotSound = nullptr;
    AudioSource* openSound = nullptr;
    AudioSource* closeSound = nullptr;
    AudioSource* notOpeningSound = nullptr;
    AudioSource* useDoorKeySound = nullptr;
    GameObject* doorKnob = nullptr;
    float knobRotAngle = -45;
    int knobXYZ_012 = 2;
    Quat startRot{1, 0, 0, 0};
    float startDistOrAngle = 0;
    bool openClose_ON = false;
    PLAYER* _PLAYER = nullptr;
    Inventory* _Inventory = nullptr;
    Vec3 currentPos{0, 0, 0}, previousPos{0, 0, 0};
    Quat currentAngle{1, 0, 0, 0}, previousAngle{1, 0, 0, 0};
    GameObject* obj_for_enable_after_open = nullptr;
    GameObject* obj_for_opening_door = nullptr;  // the key item; none: never by the player
    // The saved-state key that records this door's unlock, written with the key's use; empty
    // for a door whose unlock is not saved.
    std::string unlock_key;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Try_to_open_door();
    void Closed();
    void OpenClose_OFF() { openClose_ON = false; }
    void Close_sound_play();
    void KnobRot_OFF();

    // The door's value along its axis now: local position or local angle in [0, 360).
    float Current_dist_or_angle() const;
    // Whether a pursuer's path may lead through its doorway: the door is open, or it is an
    // unlocked interior door, which he opens on his way.
    bool Passable_for_pursuers() const;

  private:
    void Try_key();
    void Unlock_if_key_used();
    void Toggle();
    void Jerk_knob(float back_after);
    void Update_move_sound();
    void Move_toward(float target);
    bool Axis_valid() const { return doorXYZ_012 >= 0 && doorXYZ_012 <= 2; }
};

}  // namespace hh
