/*
 * Keeps a list of shapes, each with a weight that blends one part between two poses. Setting a
 * weight moves the part at once, writing its local position and scale. Shapes are only appended,
 * so an index from add_shape stays good.
 */
#include "engine/render/blend_shapes.h"

#include "engine/core/game_object.h"

namespace hh {

int BlendShapes::add_shape(const std::string& name, GameObject* part, const Vec3& full_position,
                           const Vec3& full_scale) {
    Shape s;
    s.name = name;
    s.part = part;
    if (part) {
        s.rest_position = part->local_position;
        s.rest_scale = part->local_scale;
    }
    s.full_position = full_position;
    s.full_scale = full_scale;
    shapes_.push_back(s);
    return blend_shape_count() - 1;
}

const BlendShapes::Shape* BlendShapes::shape(int index) const {
    if (index < 0 || index >= blend_shape_count()) return nullptr;
    return &shapes_[static_cast<size_t>(index)];
}

float BlendShapes::GetBlendShapeWeight(int index) const {
    const Shape* s = shape(index);
    return s ? s->weight : 0;
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blend_shape_count()) return;
    Shape& s = shapes_[static_cast<size_t>(index)];
    s.weight = weight;
    Pose_part(s);
}

void BlendShapes::Pose_part(const Shape& s) const {
    if (!s.part) return;
    // A weight of 50 gives 0.5, halfway; 150 and -10 are held at 1 and 0, while the stored weight
    // keeps its value.
    const float t = math::clamp01(s.weight / kFullWeight);
    s.part->local_position = math::lerp(s.rest_position, s.full_position, t);
    s.part->local_scale = math::lerp(s.rest_scale, s.full_scale, t);
}

}  // namespace hh
