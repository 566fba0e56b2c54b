#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Translator.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/Challenge_room_door_TRIG.h"
#include "game/puzzles/Challenge_room_door_point.h"
#include "game/puzzles/Challenge_room_main.h"
#include "game/puzzles/Challenge_room_side.h"
#include "game/shop/ADS_and_IAP.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::quiet_config;
using testing::run_seconds;
using testing::run_until;

// Bare templates: the points and behaviours the assembly reads, nothing to see.
GameObject& point(Scene& s, GameObject& room, const std::string& name, const Vec3& at) {
    // The room's name is part of the point's name, so points of different rooms can be told apart.
    // The collider starts disabled, because an enabled one is what marks a passage as open.
    GameObject& p = s.create(room.name + "_" + name, &room);
    p.local_position = at;
    auto& trigger = p.add<BoxCollider>();
    trigger.is_trigger = true;
    trigger.set_enabled(false);
    return p;
}

// Gives a name and a function that builds the room on demand, so one template can be placed
// several times. The function holds copies of its arguments, as it runs long after this call has
// returned.
Room_template main_template(const std::string& name, int side_points) {
    return {
        name, [name, side_points](Scene& s) -> GameObject& {
            GameObject& room = s.create(name);
            auto& main = room.add<Challenge_room_main>();
            for (int i = 0; i < 3; ++i) {
                // The three exits lie side by side at X -2.5, 0 and 2.5, all 10 units ahead, so
                // the position of the next room tells which exit was taken.
                GameObject& exit = point(s, room, "exit_" + std::to_string(i),
                                         {2.5f * static_cast<float>(i - 1), 0, 10});
                exit.add<Challenge_room_door_TRIG>();
                main.exit_points_AR.push_back(&exit);
            }
            for (int i = 0; i < side_points; ++i) {
                // Side points lie at Z 2, 5 and 8. Distinct places let a test tell which point a
                // side room was put on.
                main.side_points_AR.push_back(&point(s, room, "side_" + std::to_string(i),
                                                     {-5, 0, 2 + 3.0f * static_cast<float>(i)}));
                // Walls and side points share an index: wall i closes the opening at side point i.
                main.side_walls_AR.push_back(&s.create(name + "_side_wall", &room));
            }
            main.enter_doorbox = &s.create(name + "_doorbox", &room);
            // Off in the template, so a doorbox found active was switched on by the assembly.
            main.enter_doorbox->SetActive(false);
            return room;
        }};
}

// A side room offers a single child point, on which a further side room can be hung.
Room_template side_template(const std::string& name) {
    return {name, [name](Scene& s) -> GameObject& {
                GameObject& room = s.create(name);
                auto& side = room.add<Challenge_room_side>();
                side.child_rooms_points_AR.push_back(&point(s, room, "child", {0, 0, 3}));
                return room;
            }};
}

std::vector<Room_template> templates(int n, const std::string& prefix, int side_points = 2) {
    std::vector<Room_template> out;
    for (int i = 0; i < n; ++i) {
        const std::string name = prefix + std::to_string(i);
        // The prefix picks the kind of room as well as the name, and side_points counts for main
        // rooms only.
        out.push_back(prefix == "Side_" ? side_template(name) : main_template(name, side_points));
    }
    return out;
}

// The defaults describe a normal level, and a test names just what it changes. max_main_rooms does
// not count the first room, so 10 gives 11 rooms. side_max is exclusive: 2 and 7 give a budget of
// 2 to 6, and 5 and 6 give exactly 5.
struct Assembly {
    int main_templates = 11;
    int side_templates = 5;
    int side_points = 2;
    int max_main_rooms = 10;
    int side_min = 2, side_max = 7;
    std::uint64_t seed = 1;
};

// base points into the current scene and is set again each time the scene is built, also when the
// game reloads it by itself.
struct ChallengeAssemblyTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    Challenge_room_base* base = nullptr;

    // May be called more than once in a test. It replaces the engine and all its rooms, so
    // anything to be compared later must be copied out first, as the name lists are.
    void assemble(const Assembly& a) {
        e = std::make_unique<Engine>(quiet_config(a.seed));
        // Takes the settings by value, because the function is kept and runs again on a reload,
        // after this call has ended.
        e->register_scene(3, "test", [this, a](Scene& s) {
            base = &s.create("Random_room_base").add<Challenge_room_base>();
            base->main_rooms_LIST = templates(a.main_templates, "Main_", a.side_points);
            base->side_rooms_LIST = templates(a.side_templates, "Side_");
            base->max_main_rooms_number = a.max_main_rooms;
            base->random_side_rooms_min_number = a.side_min;
            base->random_side_rooms_max_number = a.side_max;
        });
        e->load_scene_now(3);
        ASSERT_TRUE(run_until(
            *e, [&] { return base->assembly_done; }, 2));
    }
    // Names in the order of placement, which the tests on refilling and on seeds depend on.
    std::vector<std::string> main_names() const {
        std::vector<std::string> out;
        for (auto* room : base->main_rooms_placed) out.push_back(room->name);
        return out;
    }
    std::vector<std::string> all_names() const {
        auto out = main_names();
        for (auto* room : base->side_rooms_placed) out.push_back(room->name);
        return out;
    }
    // The side rooms of each main room's group, by name.
    std::map<Challenge_room_main*, std::vector<std::string>> groups() const {
        // A side room knows its main room through parent_Random_room_main, even if it hangs off
        // another side room. A main room without side rooms has no entry here.
        std::map<Challenge_room_main*, std::vector<std::string>> out;
        for (auto* room : base->side_rooms_placed)
            out[room->get<Challenge_room_side>()->parent_Random_room_main].push_back(room->name);
        return out;
    }
    static bool enabled(const GameObject& p) { return p.get<Collider>()->enabled(); }
};

TEST_F(ChallengeAssemblyTest,
       ElevenMainTemplatesGiveElevenDifferentRoomsAndNoSideRoomRepeatsInAGroup) {
    // A budget of exactly five: every group uses each of the five side templates once.
    assemble({.side_min = 5, .side_max = 6});
    const auto names = main_names();
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 11u);
    const auto by_group = groups();
    // Counting the groups first makes sure that no main room was left out, since the loop below
    // would not notice one.
    ASSERT_EQ(by_group.size(), 11u);
    for (const auto& [main, sides] : by_group) {
        EXPECT_EQ(main->side_rooms_counter, 5);
        EXPECT_EQ(std::set<std::string>(sides.begin(), sides.end()).size(), 5u);
    }
}

TEST_F(ChallengeAssemblyTest, FiveMainTemplatesAreAllUsedBeforeTheListIsRefilled) {
    assemble({.main_templates = 5});
    const auto names = main_names();
    ASSERT_EQ(names.size(), 11u);
    const std::set<std::string> all = {"Main_0", "Main_1", "Main_2", "Main_3", "Main_4"};
    // Eleven draws from five templates: the first five use each one once, the refilled list gives
    // the next five, and the eleventh comes from a third filling and may be any of them.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 5), all);
    EXPECT_EQ(std::set<std::string>(names.begin() + 5, names.begin() + 10), all);
}

TEST_F(ChallengeAssemblyTest, ASingleTemplateIsDrawnAgainInsteadOfReadingPastAnEmptyList) {
    // The first room empties the list; every later draw must refill it first.
    assemble({.main_templates = 1});
    EXPECT_EQ(main_names(), std::vector<std::string>(11, "Main_0"));
    // A further draw after the assembly still finds a template, and with a single entry the index
    // can only be 0.
    EXPECT_EQ(base->Draw_main_room_ID(), 0);
}

TEST_F(ChallengeAssemblyTest, NoTemplatesAtAllAssembleNothing) {
    // Builds its scene by hand, since assemble() would add templates and wait for the assembly to
    // finish.
    e = std::make_unique<Engine>(quiet_config());
    e->register_scene(3, "test", [&](Scene& s) {
        base = &s.create("Random_room_base").add<Challenge_room_base>();
    });
    e->load_scene_now(3);
    e->run_frames(3);
    EXPECT_TRUE(base->main_rooms_placed.empty());
    // With nothing to refill from, -1 stands for no room.
    EXPECT_EQ(base->Draw_main_room_ID(), -1);
}

TEST_F(ChallengeAssemblyTest, ABudgetOfTwoWithThreeSidePointsFillsTheFirstTwoOnly) {
    // A minimum of 2 and an exclusive maximum of 3 leave 2 as the only possible budget.
    assemble({.side_points = 3, .side_min = 2, .side_max = 3});
    for (auto* room : base->main_rooms_placed) {
        auto& main = *room->get<Challenge_room_main>();
        EXPECT_EQ(main.side_rooms_counter, 2);
        std::vector<Vec3> taken;
        for (auto* side : base->side_rooms_placed)
            if (side->get<Challenge_room_side>()->parent_Random_room_main == &main) {
                // Collected in order of placement, so the two checks below also fix that the
                // points are filled from the first one on.
                taken.push_back(side->position());
                // Nothing hangs further off them, so their passages stay shut.
                EXPECT_FALSE(enabled(*side->get<Challenge_room_side>()->child_rooms_points_AR[0]));
            }
        ASSERT_EQ(taken.size(), 2u);
        EXPECT_EQ(taken[0], main.side_points_AR[0]->position());
        EXPECT_EQ(taken[1], main.side_points_AR[1]->position());
        // A wall gives way only where a side room was attached. The third point got none, so its
        // wall stays and the room has no open hole.
        EXPECT_FALSE(main.side_walls_AR[0]->active_self());
        EXPECT_FALSE(main.side_walls_AR[1]->active_self());
        EXPECT_TRUE(main.side_walls_AR[2]->active_self());
    }
}

TEST_F(ChallengeAssemblyTest, SideRoomsChainOffEachOtherWhileTheBudgetLasts) {
    // With one side point on the main room and a budget of four, one side room fits directly. The
    // other three must hang off child points, one behind the other.
    assemble({.side_points = 1, .side_min = 4, .side_max = 5});
    for (auto* room : base->side_rooms_placed) {
        auto* side = room->get<Challenge_room_side>();
        // A child is recognised by its position alone: a room placed on a point has exactly the
        // position of that point.
        const bool has_child = std::any_of(
            base->side_rooms_placed.begin(), base->side_rooms_placed.end(), [&](GameObject* other) {
                return other->position() == side->child_rooms_points_AR[0]->position();
            });
        // Works both ways: a passage with a room behind it must be open, and one that leads
        // nowhere must be shut.
        EXPECT_EQ(enabled(*side->child_rooms_points_AR[0]), has_child) << room->name;
    }
    for (const auto& [main, sides] : groups()) EXPECT_EQ(sides.size(), 4u);
}

TEST_F(ChallengeAssemblyTest, EachRoomOpensOnlyThePassageToTheNextAndTheLastHasTheFinalDoor) {
    assemble({});
    const auto& rooms = base->main_rooms_placed;
    ASSERT_EQ(rooms.size(), 11u);
    EXPECT_TRUE(rooms[0]->get<Challenge_room_main>()->enter_doorbox->active_self());
    for (size_t i = 0; i < rooms.size(); ++i) {
        auto& main = *rooms[i]->get<Challenge_room_main>();
        if (i > 0) {
            EXPECT_FALSE(main.enter_doorbox->active_self());
        }
        const bool last = i + 1 == rooms.size();
        // The last room has no next room to choose an exit for, so its final door uses the exit
        // index of the room before it. If that room went on through exit 2, exit 2 of the last
        // room is the final door.
        const int open_at =
            last ? rooms[i - 1]->get<Challenge_room_main>()->next_exit_ID : main.next_exit_ID;
        for (int k = 0; k < 3; ++k) {
            GameObject& exit = *main.exit_points_AR[k];
            // For a next_exit_ID of 2, exits 0 and 1 stay disabled and exit 2 is enabled.
            EXPECT_EQ(enabled(exit), k == open_at) << rooms[i]->name << " exit " << k;
            // The flag must be unset on the open exits of all earlier rooms, or the challenge
            // could be finished early.
            EXPECT_EQ(exit.get<Challenge_room_door_TRIG>()->final_door, last && k == open_at);
        }
        if (!last) {
            EXPECT_EQ(main.next_main_room, rooms[i + 1]);
            // Each room starts exactly where the chosen exit of the one before it lies, so the two
            // join without a gap.
            EXPECT_EQ(rooms[i + 1]->position(), main.exit_points_AR[main.next_exit_ID]->position());
        }
    }
}

TEST_F(ChallengeAssemblyTest, WithNoMainRoomsToAttachOnlyTheFirstIsPlacedAndNoFinalDoorExists) {
    assemble({.max_main_rooms = 0});
    // The first room is placed in any case. No other room follows, so none of its exits is opened
    // or made final.
    ASSERT_EQ(base->main_rooms_placed.size(), 1u);
    for (auto* exit : base->main_rooms_placed[0]->get<Challenge_room_main>()->exit_points_AR) {
        EXPECT_FALSE(enabled(*exit));
        EXPECT_FALSE(exit->get<Challenge_room_door_TRIG>()->final_door);
    }
}

TEST_F(ChallengeAssemblyTest, TheSameSeedAssemblesTheSameRoomsAndAnotherSeedOthers) {
    assemble({.seed = 7});
    const auto first = all_names();
    // The engine is new, so its random numbers start again from the seed. The comparison covers
    // the names and their order, main rooms first.
    assemble({.seed = 7});
    EXPECT_EQ(all_names(), first);
    assemble({.seed = 8});
    EXPECT_NE(all_names(), first);
}

TEST_F(ChallengeAssemblyTest, TheFKeyReloadsTheSceneWithNewRoomsAndChargesNothing) {
    assemble({});
    e->store().SetInt("Money", 20);
    const auto before = all_names();
    e->input().key_tap(Key::F);
    e->tick(testing::kFrame);
    // The first load came from assemble() and the second from the key.
    ASSERT_EQ(e->scene_loads(), 2);
    // The reload built a new base and the scene function stored it, so this waits for the new
    // assembly and not for the finished one.
    ASSERT_TRUE(run_until(
        *e, [&] { return base->assembly_done; }, 2));
    // The random numbers go on from where the first assembly left them; starting again from the
    // seed would give the same rooms.
    EXPECT_NE(all_names(), before);
    EXPECT_EQ(e->store().GetInt("Money"), 20);
}

// ---- the passages and the final door ----

struct ChallengePassageTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    Door* door = nullptr;
    Challenge_room_door_TRIG* passage = nullptr;
    Collider* player = nullptr;
    Collider* player_volume = nullptr;  // the player's interaction volume passes too
    Collider* coin = nullptr;
    ADS_and_IAP* shop = nullptr;
    GameObject* final_screen = nullptr;

    void SetUp() override {
        e = std::make_unique<Engine>(quiet_config());
        // The final door sends the player to scene 0, so that scene has to exist.
        e->register_scene(0, "menu", [](Scene& s) { s.create("Menu"); });
        e->register_scene(3, "test", [&](Scene& s) {
            auto& base = s.create("Random_room_base").add<Challenge_room_base>();
            final_screen = &s.create("Challenge_final");
            s.create("Challenge_final_text", final_screen).add<Text>();
            final_screen->SetActive(false);
            base.challenge_final_prefab = final_screen;
            shop = &s.create("Canvas_ADS_and_IAP").add<ADS_and_IAP>();
            GameObject& d = s.create("Door");
            door = &d.add<Door>();
            // Needed for the door to respond at all; the passage is what these tests are about,
            // not the lock.
            door->canBeOpenedNow = true;
            door->doorXYZ_012 = 1;
            passage = &s.create("Exit").add<Challenge_room_door_TRIG>();
            passage->_Door = door;
            GameObject& body = s.create("Player");
            body.tag = "Player";
            player = &body.add<CapsuleCollider>();
            // A child of the player but without his tag, so it must not count as the player
            // although it moves with him.
            player_volume = &s.create("Interaction_TRIG", &body).add<SphereCollider>();
            coin = &s.create("Coin").add<SphereCollider>();
        });
        e->load_scene_now(3);
        e->store().SetInt("Money", 10);
        e->run_frames(2);
    }
};

TEST_F(ChallengePassageTest, TheDoorOpensOnceForThePassageAndShutsOnlyWhenThePlayerHasGone) {
    passage->OnTriggerEnter(*player_volume);
    passage->OnTriggerEnter(*coin);
    EXPECT_FALSE(door->open) << "only the player's body opens it";
    passage->OnTriggerEnter(*player);
    EXPECT_TRUE(door->open);
    // Another collider coming and going while he is in the doorway changes nothing.
    passage->OnTriggerEnter(*coin);
    passage->OnTriggerExit(*coin);
    passage->OnTriggerExit(*player_volume);
    EXPECT_TRUE(door->open);
    passage->OnTriggerExit(*player);
    // The door shuts on the player's own exit, after the exits of the coin and the volume above
    // left it open.
    EXPECT_FALSE(door->open);
    // A stray exit with nobody inside does not swing it open again.
    passage->OnTriggerExit(*player);
    EXPECT_FALSE(door->open);
    // A second visit opens the door again, so the stray exit has not upset the record of who is
    // inside.
    passage->OnTriggerEnter(*player);
    EXPECT_TRUE(door->open);
}

TEST_F(ChallengePassageTest, TheFinalDoorPaysItsRewardOnceAndReturnsToTheStartMenu) {
    passage->final_door = true;
    // Differs from the 10 coins already there, so the total of 130 shows that the reward was added
    // and did not replace them.
    shop->finish_challenge_reward = 120;
    passage->OnTriggerEnter(*player);
    EXPECT_EQ(e->store().GetInt("Money"), 130);
    // Leaving and coming back, and the second volume as well, must not pay again. A second payment
    // would make 250.
    passage->OnTriggerExit(*player);
    passage->OnTriggerEnter(*player);
    passage->OnTriggerEnter(*player_volume);
    EXPECT_EQ(e->store().GetInt("Money"), 130);
    EXPECT_FALSE(door->open);
    EXPECT_TRUE(final_screen->active_self());
    EXPECT_EQ(e->scene().find("Challenge_final_text")->get<Text>()->text,
              "Completed the challenge room and earned 120 Coins!");
    // At 3.9 s the final screen must still be up, and 0.2 s more passes the four seconds after
    // which the menu loads.
    run_seconds(*e, 3.9);
    EXPECT_EQ(e->active_scene_index(), 3);
    run_seconds(*e, 0.2);
    EXPECT_EQ(e->active_scene_index(), 0);
    EXPECT_EQ(e->store().GetInt("Money"), 130);
}

// ---- the door in the house ----

struct ChallengeDoorPointTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    Challenge_room_door_point* door = nullptr;
    GameObject* dialog = nullptr;
    Text* caption = nullptr;
    ADS_and_IAP* shop = nullptr;

    void SetUp() override {
        e = std::make_unique<Engine>(quiet_config());
        e->register_scene(1, "house", [&](Scene& s) {
            shop = &s.create("Canvas_ADS_and_IAP").add<ADS_and_IAP>();
            GameObject& point = s.create("Challenge_room_door_point");
            point.add<Interaction_obj>();
            door = &point.add<Challenge_room_door_point>();
            dialog = &s.create("Challenge_door_ui");
            caption = &s.create("Button_Enter_to_Challenge_room_text", dialog).add<Text>();
            dialog->SetActive(false);
            door->challenge_door_ui = dialog;
            door->enter_button_text = caption;
        });
        e->register_scene(3, "challenge", [](Scene& s) { s.create("Rooms"); });
        e->load_scene_now(1);
        e->run_frames(2);
    }
    SaveStore& store() { return e->store(); }
};

TEST_F(ChallengeDoorPointTest, UsingTheDoorUnlocksTheChallengeEvenWhenThePlayerCancels) {
    door->Button_function();
    EXPECT_TRUE(dialog->active_self());
    // The game stands still behind the dialog, and Cancel has to set it going again.
    EXPECT_EQ(e->time_scale(), 0);
    EXPECT_EQ(store().GetInt("Challenge_room_unlocked"), 1);
    door->Button_Cancel();
    EXPECT_FALSE(dialog->active_self());
    EXPECT_EQ(e->time_scale(), 1);
    // The unlock is stored on first use of the door and is not taken back by Cancel.
    EXPECT_EQ(store().GetInt("Challenge_room_unlocked"), 1);
    // A scene load takes effect in a later tick, so two frames are run to show that none is
    // pending.
    e->run_frames(2);
    EXPECT_EQ(e->active_scene_index(), 1);
}

TEST_F(ChallengeDoorPointTest, TheEnterButtonNamesThePriceThatIsCharged) {
    struct Case {
        int price, money;
        bool enters;
    };
    // Covers one coin short, the exact price, which leaves 0, and a surplus, where 60 less 50
    // leaves 10. The last case is one short again at a much lower price, so the price cannot be a
    // fixed number.
    for (const Case c :
         {Case{35, 34, false}, Case{35, 35, true}, Case{50, 60, true}, Case{11, 10, false}}) {
        // Entering loads the challenge, after which the door and the caption of the house are
        // gone. Each case therefore gets a fresh house.
        SetUp();
        // Changed after the scene has started, so the caption can be right only if it is written
        // when the dialog opens.
        shop->challenge_room_enter_price = c.price;
        store().SetInt("Money", c.money);
        door->Button_function();
        EXPECT_EQ(caption->text,
                  "Enter the challenge room (" + std::to_string(c.price) + " coins)");
        door->Button_Enter_to_Challenge_room();
        // The scene change asked for by the button is carried out by this tick.
        e->tick(testing::kFrame);
        EXPECT_EQ(e->active_scene_index(), c.enters ? 3 : 1) << c.price << " " << c.money;
        // A refused entry must leave the coins untouched; a successful one takes exactly the price
        // shown.
        EXPECT_EQ(store().GetInt("Money"), c.enters ? c.money - c.price : c.money);
    }
}

TEST_F(ChallengeDoorPointTest, ThePriceFollowsTheLanguage) {
    Translator::SelectLanguage(*e, 1);
    // A price unlike those used above, to show that the translated caption also carries the
    // current number.
    shop->challenge_room_enter_price = 40;
    door->Button_function();
    EXPECT_EQ(caption->text, "Войти в комнату испытаний (40 монет)");
    Translator::SelectLanguage(*e, 0);
}

}  // namespace
}  // namespace hh
