#pragma once

// Animation controllers defined in code: layers of named states with durations, transitions
// fired by triggers, and events at moments of a state that call named operations on the
// object's behaviours (footsteps, hits).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace hh {

struct AnimEvent {
    float time = 0;         // seconds into the state
    std::string operation;  // a registered call on a behaviour of the same object
};

struct AnimState {
    std::string name;
    float duration = 1;
    bool loop = true;
    std::string next;  // for a state that does not loop: where it goes when it ends
    std::vector<AnimEvent> events;
};

struct AnimTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
};

struct AnimLayer {
    std::string name;
    float weight = 1;
    std::string default_state;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
};

struct AnimatorController {
    std::vector<AnimLayer> layers;
};

// Advanced by the engine in its animation phase, after the navigation agents.
class Animator : public EngineSystem {
    HH_BEHAVIOUR(Animator)
  public:
    float speed = 1;

    void describe(FieldList& f) override { f("speed", speed); }
    void Awake() override { Rebind(); }
    SystemPhase phase() const override { return SystemPhase::Animation; }

    // Sets the controller and puts every layer in its default state.
    void set_controller(AnimatorController controller);
    void Rebind();

    // A trigger stays set until a transition takes it or it is reset.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool trigger_pending(const std::string& name) const { return triggers_.count(name) > 0; }

    const std::string& current_state(int layer = 0) const;
    bool IsName(int layer, const std::string& name) const { return current_state(layer) == name; }
    float state_time(int layer = 0) const;
    float normalized_time(int layer = 0) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int layer_count() const { return static_cast<int>(layers_.size()); }

    // Moves time on by SECONDS: takes transitions, fires the events passed, ends states.
    void advance(float seconds) override;

  private:
    struct Running {
        AnimLayer def;
        int state = -1;
        float time = 0;
    };
    int find_state(const Running& layer, const std::string& name) const;
    void enter(Running& layer, int state);
    void take_transitions(Running& layer);
    void fire_events(const AnimState& state, float from, float to);

    AnimatorController controller_;
    std::vector<Running> layers_;
    std::set<std::string> triggers_;
};

}  // namespace hh
