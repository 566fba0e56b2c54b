#include "game/puzzles/Challenge_room_base.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "game/puzzles/Challenge_room_main.h"

namespace hh {

void Challenge_room_base::describe(FieldList& f) {
    f("max_main_rooms_number", max_main_rooms_number);
    f("random_side_rooms_min_number", random_side_rooms_min_number);
    f("random_side_rooms_max_number", random_side_rooms_max_number);
    f("navigation_cell_size", navigation_cell_size);
    f("assembly_done", assembly_done);
}

void Challenge_room_base::Start() {
    Main_rooms_fill_list();
    const int first = Draw_main_room_ID();
    if (first < 0) {
        log().error("The challenge rooms have no main-room templates; nothing to assemble");
        return;
    }
    // A copy, because the erase that follows would leave a reference naming another template or
    // the end of the list.
    const Room_template room = main_rooms_WORK_LIST[first];
    main_rooms_WORK_LIST.erase(main_rooms_WORK_LIST.begin() + first);
    GameObject& placed = Place_room_at(room, {0, 0, 0}, Quat{1, 0, 0, 0});
    if (auto* main = placed.get<Challenge_room_main>())
        if (main->enter_doorbox) main->enter_doorbox->SetActive(true);
}

void Challenge_room_base::Update() {
    if (input().GetKeyDown(Key::F)) engine().load_scene(scene().build_index());
}

void Challenge_room_base::Main_rooms_fill_list() {
    main_rooms_WORK_LIST = main_rooms_LIST;
}

int Challenge_room_base::Draw_main_room_ID() {
    if (main_rooms_LIST.empty()) return -1;
    // With a single template the first room empties the list; the next draw takes it again
    // rather than reading past the end.
    if (main_rooms_WORK_LIST.empty()) Main_rooms_fill_list();
    // The upper bound is excluded: with three templates left the index is 0, 1 or 2. The entry
    // stays in the list until the caller erases it.
    return random().range(0, static_cast<int>(main_rooms_WORK_LIST.size()));
}

GameObject& Challenge_room_base::Place_room(const Room_template& room, const GameObject& point) {
    return Place_room_at(room, point.position(), point.rotation());
}

GameObject& Challenge_room_base::Place_room_at(const Room_template& room, const Vec3& position,
                                               const Quat& rotation) {
    // Counted before the copy is made, so the room is already included by the time it can report.
    ++rooms_not_started_;
    GameObject& placed = scene().instantiate(room.recipe, position, rotation);
    placed.name = room.name;
    if (placed.get<Challenge_room_main>())
        main_rooms_placed.push_back(&placed);
    else
        side_rooms_placed.push_back(&placed);
    return placed;
}

void Challenge_room_base::Room_started() {
    // If the first room attaches one main room and two side rooms, the count goes from 1 to 4 and
    // its own report leaves 3. A surplus report at zero is ignored.
    if (rooms_not_started_ > 0 && --rooms_not_started_ == 0) Assembly_done();
}

void Challenge_room_base::Assembly_done() {
    assembly_done = true;
    NavBuildSettings settings;
    settings.cell_size = navigation_cell_size;
    engine().navigation().build(scene(), settings);
    log().info("Assembled " + std::to_string(main_rooms_placed.size()) + " challenge rooms and " +
               std::to_string(side_rooms_placed.size()) + " side rooms; walkable mesh in " +
               std::to_string(engine().navigation().last_build_milliseconds()) + " ms");
}

}  // namespace hh
