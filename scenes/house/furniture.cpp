// Every room furnished, by what it was for: the cellar's boiler and junk, the kitchen, the
// living room round its fireplace, the study, the children's room, the computer rooms, the
// bedrooms, the bath and the store room. Hiding places are wardrobes and the space under two
// beds; a few things can be picked up and looked at.

#include "engine/core/engine.h"
#include "game/interaction/Door.h"
#include "scenes/house/furniture_kit.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"

namespace hh::house {

namespace {

using namespace kit;

// The floor heights of the three storeys. Most positions below take their y from one of them, so a
// piece stands on its own floor; pipes, pictures and a few small things give a plain world height
// instead and would stay behind if a floor were moved.
const float B = kBasement.floor, G = kGround.floor, U = kUpper.floor;
const Material kGreenCloth = build::plain({0.22f, 0.3f, 0.22f, 1});
const Material kBlueCloth = build::plain({0.2f, 0.24f, 0.36f, 1});
const Material kSheet = build::plain({0.7f, 0.7f, 0.68f, 1});

// Besides furnishing the room it fills doors.cellar_cabinet, which no other room touches, so that
// field holds nothing useful before this has run.
void cellar(Scene& scene, HouseDoors& doors) {
    boiler(scene, "Cellar_boiler", {-5.2f, B, -1.9f});
    // This pipe runs along X and the next one along Z, crossing at x -5.2, z -6. Their centres are
    // 0.1 apart in height and their radii add up to 0.11, so they just touch there.
    pipe(scene, "Cellar_pipe_0", {-13.7f, -0.55f, -6}, {-3.3f, -0.55f, -6}, 0.06f);
    pipe(scene, "Cellar_pipe_1", {-5.2f, -0.45f, -2}, {-5.2f, -0.45f, -13.7f}, 0.05f);
    // The riser starts at the top of the boiler's 1.7 high body and ends at the height of
    // Cellar_pipe_1; its x and z are the boiler's own, so move the two together.
    pipe(scene, "Cellar_pipe_2", {-5.2f, B + 1.7f, -1.9f}, {-5.2f, -0.45f, -1.9f}, 0.05f);
    crate(scene, "Cellar_crate_0", {-13.3f, B, -13.3f}, 10, 0.7f);
    crate(scene, "Cellar_crate_1", {-12.45f, B, -13.4f}, -5, 0.5f);
    // Stacked on Cellar_crate_0: a crate's position is its foot, so the 0.7 added to the floor is
    // the lower crate's size and has to change with it.
    crate(scene, "Cellar_crate_2", {-13.3f, B + 0.7f, -13.3f}, 30, 0.45f);
    crate(scene, "Cellar_crate_3", {-9.5f, B, -1.6f}, 15, 0.6f);
    shelf(scene, "Cellar_shelf", {-13.66f, B, -8}, 90, 2, 1.9f, 4);
    table(scene, "Cellar_workbench", {-8.5f, B, -13.4f}, 0, {2, 0.9f, 0.8f}, look::kDarkWood);
    chair(scene, "Cellar_chair", {-8.2f, B, -12.5f}, 160);
    // The cellar key is put away in the cabinet by the workbench.
    Cabinet c = cabinet(scene, "Cellar_cabinet", "Cellar_cabinet_door", {-6, B, -13.55f}, 0,
                        {1.0f, 1.2f, 0.5f});
    doors.cellar_cabinet = c.door;
    // c.inside is already a world point and the offset is added along the world's axes, not the
    // cabinet's. At yaw 0 the two agree; the key must stay within 0.46 of the middle, where the
    // side boards begin.
    props::key(scene, "Key_0_basement", c.inside + Vec3{0.1f, 0, 0});
}

void kitchen(Scene& scene) {
    counter(scene, "Kitchen_counter", {-10.5f, G, -13.5f}, 0, 4.2f);
    stove(scene, "Kitchen_stove", {-7.8f, G, -13.5f}, 0);
    fridge(scene, "Kitchen_fridge", {-13.45f, G, -12.2f}, 90);
    table(scene, "Kitchen_table", {-9, G, -9.5f}, 0, {1.6f, 0.76f, 0.9f}, look::kLightWood);
    // A chair has its back on its local -Z side, so its yaw is the way the sitter looks: 0 looks
    // toward +Z at the table, 170 back toward -Z, 95 roughly along +X. The odd degrees keep the
    // chairs from standing in perfect rows.
    chair(scene, "Kitchen_chair_0", {-9.4f, G, -10.3f}, 0);
    chair(scene, "Kitchen_chair_1", {-8.5f, G, -8.7f}, 170);
    chair(scene, "Kitchen_chair_2", {-10.2f, G, -9.4f}, 95);
    shelf(scene, "Kitchen_shelf", {-13.66f, G, -8}, 90, 1.5f, 1.8f, 5);
}

void living_room(Scene& scene) {
    // Round the walls, the fireplace in the south wall (scenes/house/story.cpp) and the middle
    // of the room left open: somewhere to run round when he is close behind.
    sofa(scene, "Living_sofa", {-1.3f, G, -12.7f}, 60, 2.2f, kGreenCloth);
    sofa(scene, "Living_armchair", {8.1f, G, -13.1f}, 215, 0.95f, kGreenCloth);
    rug(scene, "Living_rug", {4.2f, G, -11.6f}, 0, {3, 0, 2}, {0.45f, 0.2f, 0.15f, 1});
    tv_on_stand(scene, "Living_tv", {-2.35f, G, -9}, 90);
    shelf(scene, "Living_bookshelf_0", {8.65f, G, -8.3f}, -90, 2, 2.1f, 6);
    shelf(scene, "Living_bookshelf_1", {8.65f, G, -10.6f}, -90, 2, 2.1f, 6);
    table(scene, "Living_side_table", {8.2f, G, -6}, 0, {0.6f, 0.6f, 0.6f}, look::kDarkWood);
    picture(scene, "Living_portrait", {-2.72f, 1.7f, -12}, 90, {0.6f, 0.8f},
            {0.3f, 0.25f, 0.2f, 1});
    // Stands on Living_side_table, which shares its x and z. The height is a plain number chosen
    // for that table's 0.6 top, so changing the table means changing this by hand; the letter in
    // the study and the music box depend on their tables in the same way.
    props::inspectable(scene, "Photo_frame", {8.2f, 0.68f, -6}, {0.18f, 0.14f, 0.02f},
                       look::kDarkWood);
}

void foyer_and_corridor(Scene& scene) {
    // The bench is a low table; at yaw 90 its 1.4 length lies along Z.
    table(scene, "Foyer_bench", {9.6f, G, -11.5f}, 90, {1.4f, 0.45f, 0.4f}, look::kDarkWood);
    shelf(scene, "Foyer_shoe_shelf", {13.66f, G, -11}, -90, 1.2f, 1.0f, 3);
    rug(scene, "Foyer_rug", {11.5f, G, -12.8f}, 0, {1.6f, 0, 1}, {0.3f, 0.15f, 0.12f, 1});
    picture(scene, "Foyer_picture", {13.92f, 1.6f, -8}, -90, {0.7f, 0.5f}, {0.2f, 0.3f, 0.25f, 1});
    rug(scene, "Corridor_runner", {5, G, -3.5f}, 0, {30, 0, 1.1f}, {0.35f, 0.12f, 0.1f, 1});
    table(scene, "Corridor_console", {0, G, -2.3f}, 0, {1, 0.8f, 0.35f}, look::kDarkWood);
    // A picture faces its local +Z, so this one at yaw 180 looks south across the corridor, and
    // the next one at yaw 0 looks north from the opposite side.
    picture(scene, "Corridor_picture_0", {-5, 1.6f, -2.08f}, 180, {0.6f, 0.45f},
            {0.25f, 0.22f, 0.3f, 1});
    picture(scene, "Corridor_picture_1", {13, 1.6f, -4.92f}, 0, {0.5f, 0.7f},
            {0.3f, 0.2f, 0.18f, 1});
}

void study(Scene& scene) {
    table(scene, "Study_desk", {21.5f, G, -13.2f}, 0, {1.6f, 0.76f, 0.8f}, look::kDarkWood);
    chair(scene, "Study_chair", {21.5f, G, -12.4f}, 180);
    shelf(scene, "Study_bookshelf_0", {23.66f, G, -8}, -90, 2, 2.2f, 6);
    shelf(scene, "Study_bookshelf_1", {23.66f, G, -10.5f}, -90, 2, 2.2f, 6);
    sofa(scene, "Study_armchair", {15, G, -12.8f}, 30, 0.95f, kBlueCloth);
    props::inspectable(scene, "Old_letter", {21.1f, 0.77f, -13.1f}, {0.2f, 0.005f, 0.28f},
                       build::plain({0.8f, 0.75f, 0.6f, 1}));
}

void children_room(Scene& scene) {
    // The way in under such a bed is on its local +X side. Turned by 180 that side faces -X, at x
    // -7.2, toward the middle of the room; at yaw 0 it would face the other way.
    bed_to_hide_under(scene, "Bed_children", {-6.7f, G, 6.8f}, 180);
    props::wardrobe(scene, "Wardrobe_2", {-13.54f, G, 1.5f}, 90);
    shelf(scene, "Children_toy_shelf", {-10, G, 7.66f}, 180, 1.6f, 1.2f, 3);
    crate(scene, "Children_toy_box_0", {-12.8f, G, 6.8f}, 20, 0.5f);
    crate(scene, "Children_toy_box_1", {-11.9f, G, 7.3f}, -10, 0.4f);
    rug(scene, "Children_rug", {-10, G, 3}, 0, {2.5f, 0, 2}, {0.3f, 0.35f, 0.5f, 1});
    table(scene, "Children_table", {-12, G, -0.6f}, 0, {0.8f, 0.5f, 0.6f}, look::kPaintedWood);
    props::inspectable(scene, "Music_box", {-12, 0.575f, -0.6f}, {0.2f, 0.15f, 0.15f},
                       build::textured(Texture::Wood, {0.6f, 0.2f, 0.25f, 1}));
}

void dining_room(Scene& scene) {
    table(scene, "Dining_table", {-1.5f, G, 5.2f}, 0, {2.6f, 0.76f, 1.1f}, look::kDarkWood);
    // Three chairs on each long side, at x -2.4, -1.5 and -0.6, so the middle one lines up with
    // the table's centre. The rows stand 0.9 south and north of the table's z of 5.2 and face each
    // other.
    for (int i = 0; i < 3; ++i) {
        const float x = -2.4f + 0.9f * static_cast<float>(i);
        chair(scene, "Dining_chair_s" + std::to_string(i), {x, G, 4.3f}, 0);
        chair(scene, "Dining_chair_n" + std::to_string(i), {x, G, 6.1f}, 180);
    }
    Piece sideboard = piece(scene, "Dining_sideboard", {-5.6f, G, 3}, 90);
    sideboard.solid({0, 0.45f, 0}, {1.8f, 0.9f, 0.5f}, look::kDarkWood);
    props::wardrobe(scene, "Wardrobe_3", {2.55f, G, 1}, -90);
}

void computer_rooms(Scene& scene) {
    // Screens stand toward a desk's local -Z and shine toward +Z. At yaw 180 they are therefore on
    // the north side of the desk and light the room to the south.
    computer_desk(scene, "Computer_2_desk_0", {6.5f, G, 7.4f}, 180, 2);
    computer_desk(scene, "Computer_2_desk_1", {9, G, 7.4f}, 180, 1);
    Piece rack = piece(scene, "Computer_2_rack", {11.55f, G, 1}, -90);
    rack.solid({0, 1, 0}, {0.6f, 2, 0.8f}, build::plain({0.06f, 0.06f, 0.07f, 1}));
    chair(scene, "Computer_2_chair", {6.5f, G, 6.6f}, 180);
    computer_desk(scene, "Computer_1_desk", {14, G, 7.4f}, 180, 3);
    chair(scene, "Computer_1_chair", {14, G, 6.6f}, 170);
    computer_desk(scene, "Computer_3_desk", {21, G, 7.4f}, 180, 2);
    Piece racks = piece(scene, "Computer_3_racks", {23.55f, G, 2}, -90);
    racks.solid({0, 1, 0}, {2.6f, 2, 0.8f}, build::plain({0.06f, 0.06f, 0.07f, 1}));
    // Three green strips at x -1, 0 and 1 across the rack's front. The box ends at z 0.4 and the
    // strips begin at 0.405, because at the same depth the two surfaces would flicker against each
    // other.
    for (int i = 0; i < 3; ++i)
        racks.drawn({-1.0f + static_cast<float>(i), 1.2f, 0.41f}, {0.5f, 0.02f, 0.01f},
                    build::plain({0.2f, 0.6f, 0.3f, 1}));
}

void bedroom_1(Scene& scene) {
    // At yaw 0 the way in is on the +X side, at x -1.5. The nightstand is on the other side, at x
    // -3, so it does not stand in front of it; keep that side clear when moving furniture.
    bed_to_hide_under(scene, "Bed_bedroom_1", {-2, U, -3.85f}, 0);
    props::wardrobe(scene, "Wardrobe_0", {-5.54f, U, -1}, 90);
    table(scene, "Bedroom_1_nightstand", {-3.0f, U, -4.5f}, 0, {0.45f, 0.55f, 0.4f},
          look::kDarkWood);
    shelf(scene, "Bedroom_1_shelf", {2.65f, U, -2}, -90, 1.2f, 1.6f, 4);
    rug(scene, "Bedroom_1_rug", {-1, U, -1.5f}, 0, {2, 0, 1.4f}, {0.4f, 0.3f, 0.2f, 1});
}

void grandfather_room(Scene& scene) {
    // Built with bed(), which adds no hiding place: however it looks, the player cannot hide under
    // this one, nor under the bed in bedroom_2.
    bed(scene, "Grandfather_bed", {9.4f, U, -3.85f}, 0, 1.4f, build::plain({0.3f, 0.2f, 0.15f, 1}));
    props::wardrobe(scene, "Wardrobe_1", {10.54f, U, 0.2f}, -90);
    sofa(scene, "Grandfather_armchair", {5.6f, U, -4.3f}, 40, 0.95f,
         build::plain({0.3f, 0.15f, 0.1f, 1}));
    table(scene, "Grandfather_nightstand", {7.9f, U, -4.5f}, 0, {0.45f, 0.55f, 0.4f},
          look::kDarkWood);
}

void bathroom(Scene& scene) {
    bathtub(scene, "Bathtub", {15.4f, U, -3.9f}, 0);
    toilet(scene, "Toilet", {12, U, -4.5f}, 0);
    Piece basin = piece(scene, "Washbasin", {11.4f, U, -1.5f}, 90);
    // Only the basin itself is solid. The foot below it and the panel above it are drawn, which
    // saves two colliders.
    basin.solid({0, 0.8f, 0}, {0.55f, 0.15f, 0.42f}, build::plain({0.82f, 0.82f, 0.78f, 1}));
    basin.drawn({0, 0.4f, -0.05f}, {0.12f, 0.65f, 0.12f}, build::plain({0.82f, 0.82f, 0.78f, 1}));
    basin.drawn({0, 1.45f, -0.19f}, {0.5f, 0.65f, 0.02f}, build::plain({0.55f, 0.6f, 0.62f, 1}));
}

void store_room(Scene& scene) {
    // Three crates to a row: i % 3 picks the column and the whole-number division i / 3 the row.
    // Crate 4, for example, is in column 1 of row 1, so at x -4.55 and z 6.7, turned by 68 degrees
    // and 0.55 in size.
    for (int i = 0; i < 5; ++i)
        crate(
            scene, "Store_crate_" + std::to_string(i),
            {-5.3f + 0.75f * static_cast<float>(i % 3), U, 7.5f - 0.8f * static_cast<float>(i / 3)},
            static_cast<float>(i) * 17, 0.55f + 0.05f * static_cast<float>(i % 2));
    shelf(scene, "Store_shelf", {4.55f, U, 6.2f}, -90, 2.5f, 2.0f, 4);
    // Old furniture under dust sheets.
    Piece covered = piece(scene, "Store_covered_chair", {2, U, 7.2f}, 200);
    // One box stands in for the whole covered chair; the hump of its back, next, is only drawn.
    covered.solid({0, 0.5f, 0}, {0.8f, 1.0f, 0.8f}, kSheet);
    covered.drawn({0, 1.05f, -0.2f}, {0.8f, 0.3f, 0.3f}, kSheet);
}

// Fills doors.tv_cabinet, as cellar() does for its own cabinet.
void bedroom_2(Scene& scene, HouseDoors& doors) {
    bed(scene, "Bedroom_2_bed", {14.83f, U, 6.3f}, -90, 1.3f, build::plain({0.4f, 0.28f, 0.3f, 1}));
    // The TV cabinet: the main door's key waits behind its sliding door.
    Cabinet c = cabinet(scene, "TV_cabinet", "Door_bedroom_2_TV_cabinet", {7.5f, U, 7.6f}, 180,
                        {1.3f, 0.6f, 0.5f});
    doors.tv_cabinet = c.door;
    // The set stands on the cabinet, so the 0.6 added to U is the cabinet's height and must follow
    // it. It is drawn only; the cabinet below is what stops a body.
    Piece tv = piece(scene, "Bedroom_2_tv", {7.5f, U + 0.6f, 7.65f}, 180);
    tv.drawn({0, 0.25f, 0}, {0.7f, 0.5f, 0.4f}, build::plain({0.05f, 0.05f, 0.06f, 1}));
    // The offset is along the world's X. This cabinet is turned by 180, so the key lies 0.15
    // toward the cabinet's own -X side, still well inside its side boards.
    props::key(scene, "Key_4_main", c.inside + Vec3{0.15f, 0, 0}, {0.8f, 0.3f, 0.2f, 1});
    props::inspectable(scene, "Diary", {12.6f, U + 0.01f, 5.2f}, {0.15f, 0.03f, 0.21f},
                       build::plain({0.25f, 0.1f, 0.1f, 1}));
    rug(scene, "Bedroom_2_rug", {11, U, 6.2f}, 0, {2.2f, 0, 1.4f}, {0.2f, 0.25f, 0.2f, 1});
}

}  // namespace

// DOORS must already hold the result of build_doors: that function returns a whole new HouseDoors,
// so assigning it after this call would wipe out the two cabinet doors set here. Only the cellar
// and bedroom_2 write to it; the other rooms depend on nothing built before them in this list.
void build_furniture(Scene& scene, HouseDoors& doors) {
    cellar(scene, doors);
    kitchen(scene);
    living_room(scene);
    foyer_and_corridor(scene);
    study(scene);
    children_room(scene);
    dining_room(scene);
    computer_rooms(scene);
    bedroom_1(scene);
    grandfather_room(scene);
    bathroom(scene);
    store_room(scene);
    bedroom_2(scene, doors);
}

}  // namespace hh::house
