#include "app/gl_surface_patterns.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/textures.h"

namespace hh {

namespace {

constexpr int kTextureSize = 256;
constexpr int kTextureLayers = 5;  // Wood .. Tiles

}  // namespace

float default_shininess(Texture t) {
    switch (t) {
        case Texture::Metal:
            return 0.75f;
        case Texture::Tiles:
            return 0.6f;
        case Texture::Wood:
            return 0.25f;
        case Texture::Wallpaper:
            return 0.08f;
        case Texture::Concrete:
            return 0.05f;
        case Texture::None:
            break;
    }
    return 0.15f;
}

float default_bump(Texture t) {
    switch (t) {
        case Texture::Wood:
            return 5.0f;
        case Texture::Tiles:
            return 6.0f;
        case Texture::Concrete:
            return 3.0f;
        case Texture::Metal:
            return 1.5f;
        case Texture::Wallpaper:
            return 0.0f;  // flat paper: no relief worth its cost
        case Texture::None:
            break;
    }
    return 0;
}

struct PaintedPatterns {
    // By layer, then by mip level; empty for a picture no surface of the pattern reads.
    std::array<std::vector<std::vector<std::uint8_t>>, kTextureLayers> levels;
    std::array<std::vector<std::vector<std::uint8_t>>, kTextureLayers> relief_levels;
    std::array<float, kTextureLayers> gains{};  // bring each pattern's mean to 1
    std::array<Vec3, kTextureLayers> tints{};
    std::array<bool, kTextureLayers> one_tint{};  // the relief picture holds its colours too
};

namespace {

// Each pattern on a worker of its own. A pattern of one hue is read from its relief picture
// alone (flat where it has no relief), one of many hues from its colour picture and, if it has
// relief, its relief picture: a picture never read is not kept.
std::shared_ptr<const PaintedPatterns> paint_patterns() {
    std::array<std::future<TextureImage>, kTextureLayers> painting;
    for (int layer = 0; layer < kTextureLayers; ++layer)
        painting[static_cast<size_t>(layer)] = std::async(std::launch::async, [layer] {
            return make_texture(static_cast<Texture>(layer + 1), kTextureSize);
        });
    auto painted = std::make_shared<PaintedPatterns>();
    PaintedPatterns& out = *painted;
    for (size_t at = 0; at < painting.size(); ++at) {
        const TextureImage img = painting[at].get();
        const TextureImage relief = relief_image(img);
        out.one_tint[at] = single_tint(img, relief, out.tints[at]);
        const bool has_relief = default_bump(static_cast<Texture>(at + 1)) > 0;
        if (has_relief || out.one_tint[at])
            out.relief_levels[at] = mip_levels(relief.rgba, relief.size);
        if (!out.one_tint[at]) out.levels[at] = mip_levels(img.rgba, img.size);
        double sum = 0;
        for (size_t k = 0; k < img.rgba.size(); k += 4)
            for (size_t ch = 0; ch < 3; ++ch) sum += std::pow(img.rgba[k + ch] / 255.0, 2.0);
        const double mean = sum / (static_cast<double>(img.rgba.size()) / 4 * 3);
        out.gains[at] = mean > 0 ? static_cast<float>(1 / mean) : 1.0f;
    }
    return painted;
}

}  // namespace

void GlSurfacePatterns::start() {
    for (unsigned* texture : {&colours_, &relief_}) {
        glGenTextures(1, texture);
        glBindTexture(GL_TEXTURE_2D_ARRAY, *texture);
        for (int level = 0; (kTextureSize >> level) >= 1; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, kTextureSize >> level,
                         kTextureSize >> level, kTextureLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        // The nearer mip level only: blending two costs a software rasteriser a second
        // look-up, and on these busy patterns the change of level does not show.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // Painting the patterns takes several frames' time, so it starts here, on a worker: the
    // start menu is on screen meanwhile, and the house usually finds them done.
    painting_ = std::async(std::launch::async, paint_patterns);
}

void GlSurfacePatterns::upload_if_painted() {
    if (!ready_ && painting_.valid() &&
        painting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        upload();
}

void GlSurfacePatterns::upload() {
    if (ready_ || !painting_.valid()) return;
    // Taken, not shared: the pictures are let go once they are on the GPU.
    const std::shared_ptr<const PaintedPatterns> painted = painting_.get();
    const PaintedPatterns& p = *painted;
    // The levels come made: building them on a software rasteriser is a drawing job of its own.
    auto upload_levels = [](unsigned texture, int layer, const auto& levels) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
        for (size_t level = 0; level < levels.size(); ++level) {
            const int size = kTextureSize >> level;
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, layer, size, size,
                            1, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].data());
        }
    };
    for (int layer = 0; layer < kTextureLayers; ++layer) {
        const auto at = static_cast<size_t>(layer);
        upload_levels(colours_, layer, p.levels[at]);
        upload_levels(relief_, layer, p.relief_levels[at]);
        gain_[at] = p.gains[at];
        tint_[at] = p.tints[at];
        one_tint_[at] = p.one_tint[at];
    }
    ready_ = true;
}

void GlSurfacePatterns::bind() const {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, relief_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, colours_);
}

GlSurfacePatterns::~GlSurfacePatterns() {
    if (colours_) glDeleteTextures(1, &colours_);
    if (relief_) glDeleteTextures(1, &relief_);
}

float GlSurfacePatterns::gain(Texture t) const {
    return t == Texture::None ? 1.0f : gain_[static_cast<size_t>(layer_of(t))];
}

Vec3 GlSurfacePatterns::tint(Texture t) const {
    return t == Texture::None ? Vec3(1) : tint_[static_cast<size_t>(layer_of(t))];
}

bool GlSurfacePatterns::one_tint(Texture t) const {
    return t != Texture::None && one_tint_[static_cast<size_t>(layer_of(t))];
}

}  // namespace hh
