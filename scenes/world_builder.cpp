#include "scenes/world_builder.h"

namespace hh::build {

GameObject& box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                const Material& material, GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.local_position = center;
    o.local_scale = size;
    o.add<MeshRenderer>().material = material;
    return o;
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
