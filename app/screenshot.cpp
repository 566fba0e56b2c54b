/*
 * Copies the bound framebuffer into memory as opaque RGBA rows from the top down, and writes such
 * a picture to a PNG.
 */
#include "app/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace hh {

Picture read_framebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Rows are packed without padding, to match the buffer's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // OpenGL's rows start at the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    // With an odd height the middle row stays put: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(p.rgba.begin() + static_cast<long>(y * row),
                         p.rgba.begin() + static_cast<long>((y + 1) * row),
                         p.rgba.begin() + static_cast<long>((height - 1 - y) * row));
    // Blending leaves its own alpha behind, which would make the PNG see-through.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool write_png(const std::string& path, const Picture& p) {
    if (p.width <= 0 || p.height <= 0) return false;
    return stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4) != 0;
}

}  // namespace hh
