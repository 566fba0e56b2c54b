#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"

namespace hh {

class Grandfather;
class ParticleSystem;
class Rigidbody;

// On the water jet's emitter: decides what the water hits. Our particles are drawn, not
// simulated, so each burst's hits are traced here: the jet's middle flies the emitter's arc
// (its speed and gravity) and is swept as a sphere as wide as the jet, one physics step at a
// time; the first solid thing it meets is what the water hits, and that burst ends there.
class Water_pistol_particles : public Behaviour {
    HH_BEHAVIOUR(Water_pistol_particles)
  public:
    Grandfather* _Grandfather = nullptr;
    float jet_radius = 0.2f;
    LayerMask hit_layer_mask = layers::kDefaultQuery;

    void describe(FieldList& f) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // A burst just left the emitter.
    void Burst_emitted();
    // The water reached HIT.
    void On_particle_hit(GameObject& hit);

    size_t jets_in_flight() const { return jets_.size(); }

  private:
    struct Jet {
        Vec3 position{0, 0, 0};
        Vec3 velocity{0, 0, 0};
        float age = 0;
    };
    // Moves JET on by one step; whether it is still flying.
    bool Fly(Jet& jet, float dt);

    ParticleSystem* emitter_ = nullptr;
    const Rigidbody* shooter_ = nullptr;  // the player's body: its own water never hits it
    std::vector<Jet> jets_;
};

}  // namespace hh
