/*
 * Runs a state machine for each layer of a controller: advance first takes a triggered transition,
 * then moves the state's time on and calls the events it passes on the object's other behaviours.
 * Each layer works on its own copy of its definition, while the set of triggers is shared by all
 * layers. A state index of -1 means the layer is in no state, and just a transition or Rebind can
 * bring it into one.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/engine.h"

namespace hh {

namespace {
const std::string kNoState;
}

void Animator::set_controller(AnimatorController controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Entering the default states can already call events. Triggers are cleared last, so one set by
// such an event is dropped too.
void Animator::Rebind() {
    layers_.clear();
    for (const auto& def : controller_.layers) {
        Running r;
        r.def = def;
        layers_.push_back(r);
        enter(layers_.back(), find_state(layers_.back(), def.default_state));
    }
    triggers_.clear();
}

int Animator::find_state(const Running& layer, const std::string& name) const {
    for (size_t i = 0; i < layer.def.states.size(); ++i)
        if (layer.def.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::enter(Running& layer, int state) {
    layer.state = state;
    layer.time = 0;
    // Events at the very start of a state happen as it is entered.
    if (state >= 0) fire_events(layer.def.states[static_cast<size_t>(state)], -1, 0);
}

const std::string& Animator::current_state(int layer) const {
    if (layer < 0 || layer >= layer_count() || layers_[static_cast<size_t>(layer)].state < 0)
        return kNoState;
    const Running& r = layers_[static_cast<size_t>(layer)];
    return r.def.states[static_cast<size_t>(r.state)].name;
}

float Animator::state_time(int layer) const {
    if (layer < 0 || layer >= layer_count()) return 0;
    return layers_[static_cast<size_t>(layer)].time;
}

float Animator::normalized_time(int layer) const {
    if (layer < 0 || layer >= layer_count()) return 0;
    const Running& r = layers_[static_cast<size_t>(layer)];
    if (r.state < 0) return 0;
    const float d = r.def.states[static_cast<size_t>(r.state)].duration;
    return d > 0 ? r.time / d : 0;
}

// Changes the layer's copy, so Rebind brings back the controller's weight. advance does not read
// it: a layer at weight 0 still runs and fires events.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layer_count())
        layers_[static_cast<size_t>(layer)].def.weight = math::clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layer_count()) return 0;
    return layers_[static_cast<size_t>(layer)].def.weight;
}

// The first match in list order wins, and an empty FROM matches whatever the state is. The trigger
// is used up here, so a later layer no longer sees it that frame; if the target state does not
// exist, it stays set.
void Animator::take_transitions(Running& layer) {
    const std::string& now =
        layer.state >= 0 ? layer.def.states[static_cast<size_t>(layer.state)].name : kNoState;
    for (const auto& t : layer.def.transitions) {
        if (!triggers_.count(t.trigger) || (!t.from.empty() && t.from != now)) continue;
        const int to = find_state(layer, t.to);
        if (to < 0) continue;
        triggers_.erase(t.trigger);
        enter(layer, to);
        return;  // one transition a frame and layer
    }
}

// FROM is excluded and TO included: of two windows meeting at 0.5, just the first fires an event
// at 0.5. That is why enter passes -1 to reach events at 0.
void Animator::fire_events(const AnimState& state, float from, float to) {
    for (const auto& ev : state.events) {
        if (!(ev.time > from && ev.time <= to)) continue;
        for (auto* b : object().behaviours())
            if (b != this && b->has_call(ev.operation)) b->call(ev.operation);
    }
}

void Animator::advance(float seconds) {
    for (auto& layer : layers_) {
        take_transitions(layer);
        if (layer.state < 0) continue;
        const AnimState& st = layer.def.states[static_cast<size_t>(layer.state)];
        const float before = layer.time;
        layer.time += seconds * speed;
        // A state without length never ends by itself; looping it would subtract 0 forever below.
        if (st.duration <= 0) continue;
        if (st.loop) {
            // Events of every lap passed this frame (at most a few at game speeds).
            float from = before;
            while (layer.time >= st.duration) {
                fire_events(st, from, st.duration);
                layer.time -= st.duration;
                from = -1;
                fire_events(st, -1, 0);
            }
            fire_events(st, from, layer.time);
        } else {
            // With duration 1, going from 0.95 to 1.05 fires events up to 1, then the next state
            // starts at 0, not 0.05. Without a next state, time rests at 1 and later windows are
            // empty, so the end events do not repeat.
            fire_events(st, before, std::min(layer.time, st.duration));
            if (layer.time >= st.duration) {
                const int next = find_state(layer, st.next);
                if (next >= 0)
                    enter(layer, next);
                else
                    layer.time = st.duration;
            }
        }
    }
}

}  // namespace hh
