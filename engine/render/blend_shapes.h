#pragma once

// Morph targets for meshes built from primitives: each shape moves one part of the mesh (an
// eyelid, a jaw) from its rest pose toward its full pose as its weight goes from 0 to 100.
// Weights are kept as given, past 100 too; the part's pose stops at full.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

class GameObject;

class BlendShapes : public Component {
  public:
    static constexpr float kFullWeight = 100;

    struct Shape {
        std::string name;
        GameObject* part = nullptr;  // none: a weight with nothing to show
        Vec3 rest_position{0, 0, 0}, full_position{0, 0, 0};
        Vec3 rest_scale{1, 1, 1}, full_scale{1, 1, 1};
        float weight = 0;
    };

    // Adds a shape that moves PART (its pose now is the rest pose); its index.
    int add_shape(const std::string& name, GameObject* part, const Vec3& full_position,
                  const Vec3& full_scale);

    int blend_shape_count() const { return static_cast<int>(shapes_.size()); }
    // 0 for an index with no shape.
    float GetBlendShapeWeight(int index) const;
    // An index with no shape is ignored.
    void SetBlendShapeWeight(int index, float weight);
    const Shape* shape(int index) const;

  private:
    void Pose_part(const Shape& shape) const;

    std::vector<Shape> shapes_;
};

}  // namespace hh
