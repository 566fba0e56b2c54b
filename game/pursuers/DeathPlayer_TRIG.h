#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class GameObject;
class Image;
class PLAYER;

// The player's death volume: trap weapons kill through it (the start menu follows), and the
// slow-motion deaths fade the screen out before the scene starts again.
class DeathPlayer_TRIG : public Behaviour {
    HH_BEHAVIOUR(DeathPlayer_TRIG)
  public:
    GameObject* death_black_image_obj = nullptr;
    Image* death_black_IMAGE = nullptr;
    float timeScaleOnCapture_value = 0.15f;
    float timeScaleOnHit_value = 0.3f;
    float end_time = 0.5f;
    Color startColor{0, 0, 0, 0};
    Color endColor{0, 0, 0, 1};
    float t = 0;
    PLAYER* _PLAYER = nullptr;
    bool darkness_ON = false;
    float darkness_speed = 0.7f;

    static constexpr double kTrapDeathTime = 3;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void PlayerHitDeath();
    void PlayerCaptureDeath();
    void Hit_blood_OFF();
    void TakingDamage(float damage);

  private:
    Routine Trap_death();
    Routine GAME_OVER_COR();
    void Disarm(GameObject& weapon);
    void Die_slowly(bool keep_head_and_collider, float time_scale);
};

}  // namespace hh
