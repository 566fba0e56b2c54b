#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Animator;
class Camera;
class GameObject;
class Interaction_TRIG;
class PLAYER;
class Two_rings_puzzle_0_TRIG;

// Two rings turned in steps by buttons on the puzzle, played from a close viewpoint. When both
// marks of the drawn pattern lie in the check zone, the enter button releases the key.
class Two_rings_puzzle_0 : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Two_rings_puzzle_0)
  public:
    static constexpr float kRingStep = 7.5f;  // degrees per press
    static constexpr float kButtonRayLength = 1;
    static constexpr int kPatterns = 3;

    GameObject* key_point = nullptr;
    GameObject* camera_point = nullptr;
    GameObject* inner_ring = nullptr;
    GameObject* outer_ring = nullptr;
    Camera* cam = nullptr;
    PLAYER* _PLAYER = nullptr;
    std::optional<RaycastHit> hit;
    LayerMask layerMask = layers::kDefaultQuery;
    AudioSource* button_LR_sound = nullptr;
    AudioSource* button_enter_sound = nullptr;
    AudioSource* button_finish_sound = nullptr;
    GameObject* pressed_button = nullptr;
    Vec3 pressed_button_start_pos{0, 0, 0};
    float pressed_button_posY = 0.01f;
    bool correct_combination = false;
    GameObject* obj_for_enable = nullptr;  // the key, with a child "Key_2_mesh"
    bool camera_on_puzzle = false;
    std::vector<GameObject*> objects_for_disable_AR;
    Interaction_TRIG* _Interaction_TRIG = nullptr;
    Two_rings_puzzle_0_TRIG* _Two_rings_puzzle_0_TRIG = nullptr;
    std::vector<GameObject*> for_trig_obj_A_AR;
    std::vector<GameObject*> for_trig_obj_B_AR;
    std::vector<GameObject*> puzzle_pictures_AR;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void Button_function() override;

    bool Solved() const;
    // The key's appearance controller, taken from the key's own children when the scene wakes.
    Animator* Key_animator() const { return key_animator_; }

  private:
    void Choose_pattern();
    void Touch_began(Vec2 position);
    void Press(GameObject& button);
    void Release_pressed_button();
    static void Turn(GameObject* ring, float degrees);
    void Solve();
    void Release_key();
    bool Key_left_behind() const;

    Animator* key_animator_ = nullptr;
};

}  // namespace hh
