#pragma once

// Helpers for building rooms and props from primitives in code.

#include <string>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace hh::build {

// A box centred at CENTER with SIZE, drawn with MATERIAL. (Its collider is added by the
// physics-aware builders.)
GameObject& box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                const Material& material, GameObject* parent = nullptr);

Material plain(Color color);
Material textured(Texture texture, Color tint, float scale = 1);

}  // namespace hh::build
