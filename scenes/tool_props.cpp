#include "scenes/tool_props.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/interaction/Beans_farting.h"
#include "game/interaction/Water_pistol.h"
#include "game/interaction/Water_pistol_particles.h"
#include "game/player/PLAYER.h"
#include "scenes/grandfather_template.h"
#include "scenes/interaction_layers.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

const Color kPistolColor{0.25f, 0.55f, 0.95f, 1};
const Color kWaterColor{0.75f, 0.88f, 1.0f, 0.85f};
const Color kGasColor{0.55f, 0.62f, 0.25f, 0.45f};
// Local to the pistol. The body box is centred at z 0.02 and 0.18 long, so its front face is at
// 0.11 and the jet starts just clear of it.
const Vec3 kMuzzle{0, 0.03f, 0.12f};

// A stream that reaches about six metres and drops a metre on the way.
void water_jet(ParticleSystem& jet) {
    jet.rate = 0;  // bursts only
    // Speed times lifetime gives the reach, 9 * 0.7 = 6.3, and half of gravity times lifetime
    // squared the drop, 0.5 * 4 * 0.49 = 0.98. Changing one of the three changes where the water
    // lands.
    jet.lifetime = 0.7f;
    jet.speed = 9;
    jet.spread = 4;
    jet.gravity = 4;
    jet.start_size = 0.04f;
    jet.end_size = 0.12f;
    jet.start_color = kWaterColor;
    jet.end_color = {kWaterColor.r, kWaterColor.g, kWaterColor.b, 0};
}

// A slow, wide haze rising a little.
void gas(ParticleSystem& puffs, float radius) {
    puffs.rate = 18;
    puffs.lifetime = 3;
    // Speed and final size both scale with the radius so that the haze matches the trigger volume:
    // in its 3 seconds a puff drifts about 0.75 of the radius, roughly 1 m for 1.3.
    puffs.speed = radius * 0.25f;
    puffs.spread = 180;
    puffs.gravity = -0.05f;
    puffs.start_size = 0.3f;
    puffs.end_size = radius;
    puffs.start_color = kGasColor;
    puffs.end_color = {kGasColor.r, kGasColor.g, kGasColor.b, 0};
}

// Fills water_pistol, water and jet in PARTS but not pistol, which the caller sets from the
// returned object.
GameObject& pistol_in_hand(Scene& scene, GameObject& hand, ToolParts& parts) {
    GameObject& pistol = scene.create("Water_pistol_in_hand", &hand);
    build::box(scene, "Water_pistol_in_hand_body", {0, 0, 0.02f}, {0.05f, 0.07f, 0.18f},
               build::plain(kPistolColor), &pistol);
    build::box(scene, "Water_pistol_in_hand_grip", {0, -0.06f, -0.04f}, {0.04f, 0.09f, 0.05f},
               build::plain(kPistolColor), &pistol);
    auto& spray = pistol.add<AudioSource>();  // the pistol's own source
    spray.clip = scene.engine().audio().clip("water_spray");
    parts.water_pistol = &pistol.add<Water_pistol>();
    parts.water_pistol->water_spray_sound = &spray;

    GameObject& jet = scene.create("Water_pistol_particles", &pistol);
    jet.local_position = kMuzzle;
    water_jet(jet.add<ParticleSystem>());
    parts.water = &jet.add<Water_pistol_particles>();
    parts.water->hit_layer_mask = water_hit_mask();
    // The pistol shares the emitter that water_jet has just set up, so this must come after the
    // ParticleSystem is added.
    parts.water_pistol->water_pistol_particles = jet.get<ParticleSystem>();
    parts.jet = &jet;
    return pistol;
}

// PARTS must already hold water_pistol, which is dereferenced here. The click keeps a reference to
// it, so the pistol has to live as long as the button can be pressed.
void shot_button(GameObject& canvas, ToolParts& parts) {
    Water_pistol& pistol = *parts.water_pistol;
    Button& shot = build::button(canvas, "BUTTON_Shot", {{0.8f, 0.3f}, {170, 170}},
                                 [&pistol] { pistol.BUTTON_Shot(); }, {0.55f, 0.75f, 1, 0.85f});
    shot.object().get<Image>()->sprite = sprites::kSoftCircle;
    parts.ammo_text = &build::text(shot.object(), "Water_pistol_shot_button_text", "0",
                                   {{0.5f, 0.5f}, {120, 70}}, 52);
    parts.shot_button = &shot.object();
    shot.object().SetActive(false);
}

}  // namespace

// Starts from the default query layers and clears the excluded bits. The bones layer comes from a
// default GrandfatherLayers, so a grandfather built with other layers would need this mask changed
// too.
LayerMask water_hit_mask() {
    using namespace interaction_layers;
    const GrandfatherLayers g{};
    return layers::kDefaultQuery &
           ~(layers::mask(kPlayer) | layers::mask(kTaken) | layers::mask(kInteractive) |
             layers::mask(kInteractionZone) | layers::mask(g.bones) | layers::mask(layers::kUI));
}

Scene::Recipe gas_cloud(const GasCloudShape& shape) {
    // SHAPE is captured by value because the recipe outlives this call, and the default argument
    // is a temporary.
    return [shape](Scene& scene) -> GameObject& {
        GameObject& cloud = scene.create("Beans_farting");
        cloud.layer = shape.layer;
        auto& volume = cloud.add<SphereCollider>();
        volume.is_trigger = true;
        volume.radius = shape.radius;
        volume.set_enabled(false);
        GameObject& effect = scene.create("Beans_farting_effect", &cloud);
        auto& puffs = effect.add<ParticleSystem>();
        gas(puffs, shape.radius);
        puffs.Play();
        effect.SetActive(false);
        auto& b = cloud.add<Beans_farting>();
        // The behaviour gets pointers to the collider and effect of its own cloud, so clouds made
        // by the same recipe do not share state.
        b.my_collider = &volume;
        b.effect = &effect;
        return cloud;
    };
}

ToolParts attach_tools(Scene& scene, PLAYER& hub, GameObject& hand, GameObject& canvas) {
    ToolParts parts;
    parts.pistol = &pistol_in_hand(scene, hand, parts);
    parts.pistol->SetActive(false);
    shot_button(canvas, parts);
    // The assignments replace whatever the hub's lists held. Pistol and button both sit at index
    // 0, so a second weapon needs its entries at matching positions.
    hub.weapons_AR = {parts.pistol};
    hub.weapon_buttons_AR = {parts.shot_button};
    hub.water_pistol_shot_button_text = parts.ammo_text;
    hub.beans_farting = gas_cloud();
    return parts;
}

}  // namespace hh
