#pragma once

// Poses a primitive-built rig from the animator's current states. Each state has a set of bone
// curves; a bone's local rotation is its rest rotation turned by the curve's Euler angles at
// the state's normalised time. Higher layers blend over lower ones by their weight, for the
// bones their state moves. While the animator is disabled nothing is posed, so a ragdoll lies
// where physics leaves it. The engine poses in its posing phase, after every animator has
// advanced and before LateUpdate.

#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/math/math.h"

namespace hh {

class Animator;
class GameObject;

// Degrees about the bone's local X, Y, Z: OFFSET + AMPLITUDE * sin(2 pi (CYCLES t + PHASE)),
// with t the state's normalised time, 0..1 over its duration.
struct BoneCurve {
    std::string bone;  // path below the poser's object, "Hips/Spine/Spine1"
    Vec3 offset{0, 0, 0};
    Vec3 amplitude{0, 0, 0};
    float cycles = 1;
    float phase = 0;

    Vec3 at(float t) const;
};

struct StatePose {
    int layer = 0;
    std::string state;
    std::vector<BoneCurve> curves;
    // Sways the bone under the root up and down: metres of OFFSET + AMPLITUDE * |sin(...)|
    // at twice the curves' rate (a step each half lap); 0 keeps it at rest height.
    std::string bob_bone;
    float bob_amplitude = 0;
    float bob_cycles = 1;
};

class RigPoser : public EngineSystem {
    HH_BEHAVIOUR(RigPoser)
  public:
    Animator* animator = nullptr;  // null: the animator on this object
    std::vector<StatePose> poses;

    void Start() override;
    SystemPhase phase() const override { return SystemPhase::Posing; }
    void advance(float seconds) override;

    // Puts every posed bone back at its rest pose.
    void Reset_to_rest();
    // Poses the rig now from the animator's current states.
    void Apply();
    int bones_posed() const { return static_cast<int>(bones_.size()); }

  private:
    struct Bone {
        GameObject* object = nullptr;
        Vec3 rest_position{0, 0, 0};
        Quat rest_rotation{1, 0, 0, 0};
        Vec3 angles{0, 0, 0};  // this frame's blend
        float bob = 0;
    };
    Bone* bone(const std::string& path);
    void collect_bones();
    void blend_layer(int layer, float weight);

    std::vector<Bone> bones_;
    std::vector<std::string> bone_paths_;
};

}  // namespace hh
