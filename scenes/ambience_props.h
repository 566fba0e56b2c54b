#pragma once

// Props that make the house feel alive: a lamp that flickers in its fixture, a ceiling fan,
// a warning lamp that pulses, a glow that always faces the player, a doll that blinks and
// moves its mouth with what it says, and a way to start any object at a random one of
// several places.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace hh {

class Blinking;
class Objects_rotation;
class Twitching_color;
class Twitching_light;
class Voice_tracks;

namespace ambience_props {

struct Lamp {
    GameObject* root = nullptr;
    GameObject* light = nullptr;  // "<name>_light"
    Twitching_light* flicker = nullptr;
};
// A bulb in a shade on a cord, hanging from the ceiling point CEILING.
Lamp place_flickering_lamp(Scene& scene, const std::string& name, const Vec3& ceiling);

// Four blades turning under the ceiling point CEILING.
Objects_rotation& place_ceiling_fan(Scene& scene, const std::string& name, const Vec3& ceiling);

// A small red lamp on a wall at POSITION, its face toward local +Z turned YAW degrees,
// pulsing between dark and bright.
Twitching_color& place_pulsing_lamp(Scene& scene, const std::string& name, const Vec3& position,
                                    float yaw = 0);

// A soft glow (dust in a light beam, a candle's halo) that always turns toward the camera.
GameObject& place_glow_billboard(Scene& scene, const std::string& name, const Vec3& position,
                                 float size = 0.4f);

struct Doll {
    GameObject* root = nullptr;
    Blinking* blinking = nullptr;
    Voice_tracks* voice = nullptr;
};
// A doll sitting at POSITION facing local +Z turned YAW: blinks on its own and says its
// lines ("PlayTrack_0", "PlayTrack_1") with its mouth following the sound.
Doll place_talking_doll(Scene& scene, const std::string& name, const Vec3& position, float yaw = 0);

// OBJECT starts at one of POINTS, drawn when the scene starts.
void place_at_random_point(GameObject& object, std::vector<Vec3> points);

}  // namespace ambience_props
}  // namespace hh
