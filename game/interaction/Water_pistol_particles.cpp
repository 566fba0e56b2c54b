#include "game/interaction/Water_pistol_particles.h"

#include <algorithm>
#include <variant>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "game/pursuers/Grandfather.h"

namespace hh {

namespace {

bool is_robot(const GameObject& o) {
    return o.name == "Robot_ELECTRO" || o.name == "Robot_GRID";
}

// Robots are reached the way the console reaches any behaviour: the listed field robot_ON and
// the operation Robot_OFF registered by name. One that is already off is left alone, and so is
// an object of that name without them.
void Switch_off_robot(GameObject& robot) {
    for (Behaviour* b : robot.behaviours()) {
        FieldList fields;
        b->describe(fields);
        const FieldList::Entry* on = fields.find("robot_ON");
        if (!on || !std::holds_alternative<bool*>(on->ref)) continue;
        if (*std::get<bool*>(on->ref)) b->call("Robot_OFF");
    }
}

}  // namespace

void Water_pistol_particles::describe(FieldList& f) {
    f("jet_radius", jet_radius);
}

void Water_pistol_particles::Start() {
    emitter_ = object().get<ParticleSystem>();
    if (!_Grandfather)
        if (GameObject* g = scene().find_any("Grandfather")) _Grandfather = g->get<Grandfather>();
    if (GameObject* player = scene().find_with_tag("Player")) shooter_ = player->get<Rigidbody>();
}

void Water_pistol_particles::Burst_emitted() {
    if (!emitter_) emitter_ = object().get<ParticleSystem>();
    if (!emitter_) return;
    jets_.push_back({object().position(), object().forward() * emitter_->speed, 0});
}

void Water_pistol_particles::FixedUpdate() {
    const float dt = static_cast<float>(Time::kFixedDelta);
    std::erase_if(jets_, [&](Jet& jet) { return !Fly(jet, dt); });
}

bool Water_pistol_particles::Fly(Jet& jet, float dt) {
    if (!emitter_ || jet.age >= emitter_->lifetime) return false;
    const Vec3 fall{0, -emitter_->gravity, 0};
    const Vec3 next = jet.position + jet.velocity * dt + fall * (0.5f * dt * dt);
    const Vec3 step = next - jet.position;
    const float length = glm::length(step);
    if (length > 1e-6f) {
        const auto hit = physics().sphere_cast(jet.position, jet_radius, step / length, length,
                                               hit_layer_mask, QueryTriggers::Ignore, shooter_);
        if (hit) {
            On_particle_hit(hit->object());
            return false;
        }
    }
    jet.position = next;
    jet.velocity += fall * dt;
    jet.age += dt;
    return true;
}

void Water_pistol_particles::OnDisable() {
    // Put away, the pistol's water in the air goes with it.
    jets_.clear();
}

void Water_pistol_particles::On_particle_hit(GameObject& hit) {
    // The water may land on any part of him: an arm, a head, a collider of its own.
    for (GameObject* part = &hit; part; part = part->parent()) {
        if (is_robot(*part)) {
            Switch_off_robot(*part);
            return;
        }
        if (part->name == "Grandfather") {
            if (_Grandfather) _Grandfather->Grandfather_OFF("pistol_water");
            return;
        }
    }
}

}  // namespace hh
