#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class AudioSource;
class Camera;
class GameObject;
class PLAYER;

// The button panel of the basement cage a caught player is put into. Each time it is switched
// on it marks three of its buttons at random; pressing the three opens the cage, and an
// unmarked one pressed after two found puts the panel back. "Cage_open" is 1 while the player
// is out of the cage; the grandfather chases only such a player.
class Cage_puzzle : public Behaviour {
    HH_BEHAVIOUR(Cage_puzzle)
  public:
    static constexpr int kMarkedButtons = 3;
    static constexpr float kButtonReach = 1;  // from the viewpoint's camera to the buttons

    // Each button's object is named after its index here: "0", "1", ...
    std::vector<GameObject*> buttons_AR;
    std::vector<bool> bools_AR;                      // true for a marked button
    int checker = 0;                                 // marked buttons pressed in
    LayerMask layerMask = 0;                         // the buttons' layers
    GameObject* door_TR = nullptr;                   // the cage door, with its Door
    GameObject* puzzle_interaction_point = nullptr;  // through which the panel is reached
    AudioSource* button_sound = nullptr;
    AudioSource* button_ON_sound = nullptr;
    AudioSource* button_OFF_sound = nullptr;
    AudioSource* lock_open_sound = nullptr;
    AudioSource* close_cage_sound = nullptr;
    float pressed_button_posZ = 0.01f;
    float uppressed_button_posZ = 0;
    GameObject* pressed_button = nullptr;  // under the finger that pressed last
    Camera* cam = nullptr;
    std::optional<RaycastHit> hit;
    PLAYER* _PLAYER = nullptr;
    int random_buttons_temporary_ID = -1;

    void describe(FieldList& f) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Lock_open();
    // Shuts the cage door and records the player as locked in, saved at once.
    void Close_cage();

    // What a finger that has just touched BUTTON does, and what lifting FINGER does.
    void Press_button(int finger, GameObject& button);
    void Release_finger(int finger);
    int Marked_count() const;

  private:
    void Find_player();
    void Mark_buttons();
    void Mark_one_more();
    void Reset_panel();
    void Set_button_depth(GameObject& button, float z);
    void Set_button_collider(GameObject& button, bool on);
    // The index BUTTON's name gives, when it is a button of this panel.
    std::optional<size_t> Button_index(const GameObject& button);
    bool Held_by_another_finger(int finger, const GameObject* button) const;

    std::map<int, GameObject*> pressed_by_finger_;
};

}  // namespace hh
