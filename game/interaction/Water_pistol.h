#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"

namespace hh {

class AudioSource;
class GameObject;
class ParticleSystem;
class PLAYER;

// The water pistol in the player's hand, the hub's first weapon (inactive until taken out of
// the inventory). Its shot button, or F on a keyboard, sprays one burst while shots are left.
class Water_pistol : public Behaviour {
    HH_BEHAVIOUR(Water_pistol)
  public:
    static constexpr int kNeedAmmoText = text_ids::kNeedAmmo;
    static constexpr float kNeedAmmoTextTime = 4;
    // The shots the pistol holds at least after each scene's first take-out.
    static constexpr int kFirstLoad = 10;

    ParticleSystem* water_pistol_particles = nullptr;
    AudioSource* water_spray_sound = nullptr;
    PLAYER* _PLAYER = nullptr;
    int shot_particles = 40;  // one burst

    void describe(FieldList& f) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void BUTTON_Shot();

  private:
    void Load_first_shots();
    void Show_ammo(int ammo) const;
    void Spray();
};

}  // namespace hh
