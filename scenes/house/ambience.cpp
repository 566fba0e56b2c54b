// The house's quiet sounds, mixed well under the footsteps, doors and voices: the hum of the
// rooms with the wind at the walls, and now and then a board that creaks.

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "scenes/house/house.h"

namespace hh::house {

namespace {

void loop(Scene& scene, const std::string& name, const std::string& clip, float volume) {
    GameObject& o = scene.create(name);
    auto& source = o.add<AudioSource>();
    source.clip = scene.engine().audio().clip(clip);
    source.volume = volume;
    source.loop = true;
    source.spatial_blend = 0;
    source.Play();
}

}  // namespace

void build_ambience(Scene& scene) {
    // Two sources, not three: each one playing costs the mixer every frame.
    loop(scene, "Ambience_room_tone", "room_tone", 0.14f);
    loop(scene, "Ambience_creaks", "house_creaks", 0.18f);
}

}  // namespace hh::house
