#include "engine/anim/rig_poser.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace hh {

Vec3 BoneCurve::at(float t) const {
    const float s = std::sin(2 * math::kPi * (cycles * t + phase));
    return offset + amplitude * s;
}

void RigPoser::Start() {
    if (!animator) animator = object().get<Animator>();
    collect_bones();
}

void RigPoser::collect_bones() {
    bones_.clear();
    bone_paths_.clear();
    auto add = [&](const std::string& path) {
        if (path.empty()) return;
        for (const auto& p : bone_paths_)
            if (p == path) return;
        GameObject* o = object().find_path(path);
        if (!o) {
            log().warning("Bone " + path + " not found under " + object().name);
            return;
        }
        bone_paths_.push_back(path);
        bones_.push_back({o, o->local_position, o->local_rotation});
    };
    for (const auto& pose : poses) {
        for (const auto& c : pose.curves) add(c.bone);
        add(pose.bob_bone);
    }
}

RigPoser::Bone* RigPoser::bone(const std::string& path) {
    for (size_t i = 0; i < bone_paths_.size(); ++i)
        if (bone_paths_[i] == path) return &bones_[i];
    return nullptr;
}

void RigPoser::Reset_to_rest() {
    for (auto& b : bones_) {
        b.object->local_position = b.rest_position;
        b.object->local_rotation = b.rest_rotation;
    }
}

void RigPoser::blend_layer(int layer, float weight) {
    if (weight <= 0) return;
    const std::string& state = animator->current_state(layer);
    const float t = animator->normalized_time(layer);
    for (const auto& pose : poses) {
        if (pose.layer != layer || pose.state != state) continue;
        for (const auto& c : pose.curves)
            if (Bone* b = bone(c.bone)) b->angles = math::lerp(b->angles, c.at(t), weight);
        if (Bone* b = bone(pose.bob_bone)) {
            const float s = std::abs(std::sin(2 * math::kPi * pose.bob_cycles * t));
            b->bob = math::lerp(b->bob, pose.bob_amplitude * s, weight);
        }
    }
}

void RigPoser::Apply() {
    if (!animator) return;
    for (auto& b : bones_) {
        b.angles = {0, 0, 0};
        b.bob = 0;
    }
    for (int layer = 0; layer < animator->layer_count(); ++layer)
        blend_layer(layer, layer == 0 ? 1.0f : animator->GetLayerWeight(layer));
    for (auto& b : bones_) {
        b.object->local_position = b.rest_position + Vec3{0, b.bob, 0};
        b.object->local_rotation = b.rest_rotation * math::euler(b.angles);
    }
}

void RigPoser::advance(float /*seconds*/) {
    // A switched-off animator leaves the bones to physics (the ragdoll).
    if (!animator || !animator->enabled()) return;
    Apply();
}

}  // namespace hh
