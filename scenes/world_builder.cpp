#include "scenes/world_builder.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace hh::build {

GameObject& child_at(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at) {
    GameObject& o = scene.create(name, &parent);
    o.local_position = at;
    return o;
}

GameObject& placed(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    GameObject& o = scene.create(name);
    o.local_position = position;
    o.local_rotation = math::euler(0, yaw, 0);
    return o;
}

GameObject& drawn(Scene& scene, const std::string& name, GameObject& parent, PrimitiveMesh mesh,
                  const Vec3& at, const Vec3& scale, Color color) {
    GameObject& o = child_at(scene, name, parent, at);
    o.local_scale = scale;
    auto& r = o.add<MeshRenderer>();
    r.mesh = mesh;
    r.material = plain(color);
    return o;
}

void collide_only_with(Physics& physics, int layer, std::initializer_list<int> others) {
    // The whole row is cleared first, LAYER's contact with itself included, so list LAYER among
    // the OTHERS if its own objects should meet. An empty list leaves it meeting nothing.
    for (int l = 0; l < layers::kCount; ++l) physics.set_layer_collision(layer, l, false);
    for (int l : others) physics.set_layer_collision(layer, l, true);
}

// Adds no collider; box_trigger or another collider has to follow.
GameObject& volume(Scene& scene, const std::string& name, GameObject& root, int layer) {
    GameObject& v = scene.create(name, &root);
    v.layer = layer;
    return v;
}

BoxCollider& box_trigger(GameObject& o, const Vec3& center, const Vec3& size) {
    auto& c = o.add<BoxCollider>();
    c.is_trigger = true;
    // Centre and size are in O's local space, so a scaled object scales them too.
    c.center = center;
    c.size = size;
    return c;
}

AudioSource& spatial_sound(Scene& scene, GameObject& on, const std::string& clip, float volume) {
    auto& s = on.add<AudioSource>();
    s.clip = scene.engine().audio().clip(clip);
    s.spatial_blend = 1;
    s.volume = volume;
    s.max_distance = 20;
    return s;
}

GameObject& box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                const Material& material, GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.local_position = center;
    // The size becomes the object's scale, which children inherit: a child placed at y 0.5 under a
    // box 2 high ends up 1 above its centre.
    o.local_scale = size;
    o.add<MeshRenderer>().material = material;
    return o;
}

GameObject& still_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                      const Material& material, GameObject* parent) {
    GameObject& o = box(scene, name, center, size, material, parent);
    // Do not use this for anything moved later, as its geometry may already be merged with the
    // walls.
    o.get<MeshRenderer>()->stands_still = true;
    return o;
}

GameObject& solid_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                      const Material& material, GameObject* parent) {
    GameObject& o = box(scene, name, center, size, material, parent);
    o.add<BoxCollider>();  // a unit box under the object's scale, as drawn
    return o;
}

GameObject& solid_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                      const Vec3& euler, const Material& material, GameObject* parent) {
    GameObject& o = solid_box(scene, name, center, size, material, parent);
    // Drawing and collider share this object, so both turn together about the box's centre.
    o.local_rotation = math::euler(euler);
    return o;
}

GameObject& trigger_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                        GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.local_position = center;
    o.local_scale = size;
    // There is no MeshRenderer, which keeps it invisible. The unit collider takes its size from
    // the object's scale.
    o.add<BoxCollider>().is_trigger = true;
    return o;
}

// STEPS must be at least 1, since zero gives the slope no length. RISE and DEPTH are for one step,
// not the whole flight.
Staircase stairs(Scene& scene, const std::string& name, const Vec3& foot, int steps, float rise,
                 float depth, float width, const Material& material) {
    Staircase s;
    GameObject& root = scene.create(name);
    root.local_position = foot;
    s.root = &root;
    for (int i = 0; i < steps; ++i) {
        // Each step is a full block from the floor up, so no gaps show from the side. With rise
        // 0.2 and depth 0.3, step 2 is 0.6 high, centred at y 0.3 and z 0.75.
        const float h = rise * static_cast<float>(i + 1);
        still_box(scene, name + "_step_" + std::to_string(i),
                  {0, h * 0.5f, depth * (static_cast<float>(i) + 0.5f)}, {width, h, depth},
                  material, &root);
    }
    // A thin slab whose top runs from the foot to the top step's back edge.
    const float run = depth * static_cast<float>(steps);
    const float climb = rise * static_cast<float>(steps);
    // Ten steps of 0.2 by 0.3 give run 3, climb 2, a length of about 3.61 and an angle of about
    // 33.7 degrees.
    const float length = std::sqrt(run * run + climb * climb);
    const float angle = std::atan2(climb, run) * math::kRad2Deg;
    const float thickness = 0.2f;
    const Quat tilt = math::euler(-angle, 0, 0);  // a negative pitch raises the far end
    // The slab is centred on the middle of the slope line, then pushed down half its thickness
    // along its own tilted axis, so that its top face lies on the line. That line meets the back
    // edge of each step and passes one rise below its front edge.
    const Vec3 centre = Vec3{0, climb * 0.5f, run * 0.5f} + tilt * Vec3{0, -thickness * 0.5f, 0};
    GameObject& slope = scene.create(name + "_collider", &root);
    slope.local_position = centre;
    slope.local_rotation = tilt;
    slope.local_scale = {width, thickness, length};
    slope.add<BoxCollider>();
    s.walk_surface = &slope;
    // Worked out once from FOOT; moving or turning the root afterwards does not update it.
    s.top = foot + Vec3{0, climb, run};
    return s;
}

Material plain(Color color) {
    Material m;
    m.color = color;
    return m;
}

Material textured(Texture texture, Color tint, float scale) {
    Material m;
    m.color = tint;
    m.texture = texture;
    m.texture_scale = scale;
    return m;
}

}  // namespace hh::build
