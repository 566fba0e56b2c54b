#pragma once

// Reading back what was drawn and saving it as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top down, as image files keep them
};

// The bound framebuffer's pixels.
Picture read_framebuffer(int width, int height);
bool write_png(const std::string& path, const Picture& picture);

}  // namespace hh
