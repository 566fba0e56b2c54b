#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class CapsuleCollider;
class GameObject;
class Image;
class PhisController;
class PLAYER;

// Lowers and raises the body's capsule and the camera with it, keeping the capsule's bottom
// where it is, and will not stand up under a ceiling: a stand request waits until the probe
// above the head is clear.
class Crouch : public Behaviour {
    HH_BEHAVIOUR(Crouch)
  public:
    struct Ray {
        Vec3 origin{0, 0, 0};
        Vec3 direction{0, 1, 0};
    };

    float sittingHeight = 0.6f;
    float speedSit = 5;
    bool ceiling = false;
    bool up = false;
    bool down = false;
    GameObject* PlayerCamera = nullptr;
    CapsuleCollider* playerCollider = nullptr;
    PhisController* _PhisController = nullptr;
    float standingHeight = 0;
    float deltaRayCollider = 0.1f;
    float deltaCameraPosY = 0;
    float epsSit = 0.05f;
    bool crouch_ON = false;
    Ray ray;
    PLAYER* _PLAYER = nullptr;  // the hub; only its keyboard switch would be read here
    Image* crouch_button_image = nullptr;
    Color crouch_ON_button_color{0.9f, 0.75f, 0.3f, 1};
    Color crouch_OFF_button_color{1, 1, 1, 0.6f};

    // The on-screen crouch button: toggles between crouching and standing.
    void Button_Crouch();
    // Grows or shrinks the capsule a step toward SOME_HEIGHT.
    void ActionSit(float someHeight);
    // Whether something above keeps the player from standing.
    bool CeilingProbe() const;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

  private:
    void StandUpTest();
};

}  // namespace hh
