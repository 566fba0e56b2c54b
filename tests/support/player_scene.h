#pragma once

// A floor, the real player (body, camera, controls, hub and interface) and whatever a test
// adds, on the real physics world; with the headless driver to walk up to things and tap
// their prompts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Interaction_obj.h"
#include "game/interaction/Interection_button.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "scenes/interaction_layers.h"
#include "scenes/player_interface.h"
#include "scenes/player_template.h"
#include "support/physics_helpers.h"

namespace hh::testing {

struct PlayerScene {
    using Extra = std::function<void(Scene&, PlayerScene&)>;

    std::unique_ptr<Engine> e;
    EngineConfig config = quiet_config();  // set before build: a store on disk, say
    PlayerRig rig;
    PlayerInterface ui;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    // Builds scene BUILD_INDEX: a floor 40 by 40 with its top at y = 0, the player with its
    // feet at FEET facing +Z, kept where the scene puts it (start_on_player_point), then EXTRA.
    // Nothing has started yet: the store can still be set before the first frame.
    void build(Extra extra = {}, int build_index = 1, Vec3 feet = {0, 0, 0}) {
        e = std::make_unique<Engine>(config);
        e->register_scene(build_index, "test", [this, extra, feet](Scene& s) {
            floor_box(s, "Floor", 0, {40, 1, 40});
            rig = build_player(s, feet);
            rig.body->layer = interaction_layers::kPlayer;
            ui = attach_player_interface(s, *rig.body);
            ui.hub->all_UI_objets_AR.insert(ui.hub->all_UI_objets_AR.end(), rig.controls.begin(),
                                            rig.controls.end());
            ui.hub->start_on_player_point = true;
            if (extra) extra(s, *this);
        });
        e->load_scene_now(build_index);
        driver = std::make_unique<Driver>(*e, out);
    }

    Scene& scene() { return e->scene(); }
    SaveStore& store() { return e->store(); }
    PLAYER& hub() { return *ui.hub; }
    Inventory& inventory() { return *ui.inventory; }
    GameObject& object(const std::string& name) {
        GameObject* o = scene().find_any(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        return *o;
    }
    void frames(int n) { e->run_frames(n); }
    void seconds(double s) { run_seconds(*e, s); }

    // A driver line; the failure, or nothing.
    std::optional<std::string> run(const std::string& line) { return driver->execute(line); }
    void ok(const std::string& line) {
        const auto failure = run(line);
        EXPECT_FALSE(failure) << line << ": " << failure.value_or("");
    }

    GameObject* prompt_of(const std::string& name) {
        auto* marker = object(name).get<Interaction_obj>();
        return marker ? marker->current_button : nullptr;
    }
    bool prompt_shown(const std::string& name) {
        GameObject* p = prompt_of(name);
        return p && p->get<Interection_button>()->Image_shown();
    }
    std::string down_text() { return object("down_text").get<Text>()->text; }
};

}  // namespace hh::testing
