#pragma once

// The procedural surface patterns on the GPU: two texture arrays with a layer a pattern (its
// colours, and its relief: brightness, slopes, height), painted on workers while the start menu
// shows and uploaded once done. And how each pattern looks when lit.

#include <array>
#include <future>
#include <memory>

#include "engine/render/render_components.h"

namespace hh {

struct PaintedPatterns;

// How polished a pattern looks when the material leaves it to the pattern, and how deep its
// relief is (0: flat).
float default_shininess(Texture t);
float default_bump(Texture t);

class GlSurfacePatterns {
  public:
    GlSurfacePatterns() = default;
    ~GlSurfacePatterns();
    GlSurfacePatterns(const GlSurfacePatterns&) = delete;
    GlSurfacePatterns& operator=(const GlSurfacePatterns&) = delete;

    // Makes the textures and starts painting.
    void start();
    // Uploads the patterns if they are painted by now, without waiting.
    void upload_if_painted();
    // Uploads them, waiting for the painting if need be: a surface shows one.
    void upload();
    // On texture units 0 (colours) and 1 (relief).
    void bind() const;

    // Brings T's mean brightness to 1.
    float gain(Texture t) const;
    // Colour = brightness * tint for a pattern of one hue.
    Vec3 tint(Texture t) const;
    // The relief picture is the whole pattern.
    bool one_tint(Texture t) const;

  private:
    static constexpr int kLayers = 5;  // Wood .. Tiles
    static int layer_of(Texture t) { return static_cast<int>(t) - 1; }

    unsigned colours_ = 0;
    unsigned relief_ = 0;
    std::array<float, kLayers> gain_{1, 1, 1, 1, 1};
    std::array<Vec3, kLayers> tint_{};
    std::array<bool, kLayers> one_tint_{};
    std::future<std::shared_ptr<const PaintedPatterns>> painting_;  // from start until uploaded
    bool ready_ = false;
};

}  // namespace hh
