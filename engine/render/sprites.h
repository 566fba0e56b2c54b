#pragma once

// The pictures an Image can show (Image::sprite), painted in code: white shapes on
// transparency, so the Image's colour tints them. An unknown name draws the plain colour.

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

namespace sprites {
inline constexpr const char* kCircle = "circle";           // a filled disc
inline constexpr const char* kRing = "ring";               // a circle's outline
inline constexpr const char* kSoftCircle = "soft_circle";  // a glow fading outward
inline constexpr const char* kJoystickBase = "joystick_base";
inline constexpr const char* kJoystickHandle = "joystick_handle";
inline constexpr const char* kVignette = "vignette";  // dark edges, clear middle
inline constexpr const char* kGradient = "gradient";  // clear at the top, solid below
inline constexpr const char* kArrow = "arrow";        // pointing up
inline constexpr const char* kHand = "hand";          // the "use" prompt
inline constexpr const char* kEye = "eye";
inline constexpr const char* kKey = "key";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kCross = "cross";
inline constexpr const char* kBlood = "blood";  // splatter for the hit overlay
}  // namespace sprites

struct SpriteImage {
    int size = 0;                    // square, pixels
    std::vector<std::uint8_t> rgba;  // rows from the top of the picture down
};

const std::vector<std::string>& sprite_names();
// The picture, or an empty image (size 0) for a name that is not one of ours.
SpriteImage make_sprite(const std::string& name, int size = 128);

}  // namespace hh
