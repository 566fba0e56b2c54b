#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Home_code_lock.h"
#include "game/puzzles/Universal_password.h"
#include "game/puzzles/Universal_password_element.h"
#include "scenes/props.h"
#include "scenes/puzzle_props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// A door 3 units ahead of the player with its keypad beside it, facing the player, and the
// four digits of its code on a board behind.
struct CodeLockTest : ::testing::Test, PlayerScene {
    props::DoorParts door;
    puzzle_props::CodeDigits code;
    puzzle_props::Keypad pad;

    void build_lock() {
        build([this](Scene& s, PlayerScene& ps) {
            // Door and digits come first because the keypad is given references to both.
            door = props::swinging_door(s, "Door_pantry", {-0.45f, 0, 3}, 0);
            door.behaviour->canBeOpenedNow = true;
            code = puzzle_props::code_digits(s, "Code", {0.3f, 2, 5}, 180);
            pad = puzzle_props::keypad(s, "Keypad", {0.8f, 1.3f, 2.9f}, 180, *code.source,
                                       *door.behaviour, ps.ui.hub);
        });
        // Waits until the drawn code has been read, so that the read does not replace a password
        // the test sets next.
        seconds(Universal_password::kReadDelay + 0.1);
    }
    Home_code_lock& lock() { return *pad.behaviour; }
    Universal_password& source() { return *code.source; }
    GameObject& key(const std::string& name) {
        for (GameObject* k : pad.keys)
            if (k->name == name) return *k;
        throw std::runtime_error("no key " + name);
    }
    // Where KEY shows on the screen through the player's camera.
    Vec2 on_screen(const std::string& name) {
        // The point holds for the camera's present place only, so it has to be asked for again
        // after the camera moves.
        const Vec3 p = ui.camera->get<Camera>()->WorldToScreenPoint(key(name).position());
        return {p.x, p.y};
    }
    // Each key gets one frame with the finger down and one with it up, so the same finger starts a
    // new touch for the next key.
    void touch_keys(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            e->input().touch_down(0, on_screen(name));
            frames(1);
            e->input().touch_up(0);
            frames(1);
        }
    }
    void go_to_viewpoint() {
        ok("approach Keypad");
        ok("prompt Keypad");
        // Gives the camera time to arrive, since later touches are aimed through it.
        seconds(0.7);
    }
};

TEST_F(CodeLockTest, TheCodeIsReadFromTheDigitsASecondAfterStartAndATooEasyOneIsReplaced) {
    build([this](Scene& s, PlayerScene&) {
        code = puzzle_props::code_digits(s, "Code", {0, 1, 2}, 180);
    });
    frames(1);
    EXPECT_EQ(source().password, "") << "none until the digits have drawn";
    seconds(Universal_password::kReadDelay);
    // Stops the test here if the length is wrong, as the loop below indexes four characters.
    ASSERT_EQ(source().password.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& digit = *code.digits[i]->get<Universal_password_element>();
        EXPECT_EQ(source().password[i], static_cast<char>('0' + digit.current_number));
        EXPECT_EQ(code.digits[i]->get<MeshRenderer>()->material.color,
                  puzzle_props::kDigitColours[digit.current_number]);
    }

    struct Case {
        std::vector<int> digits;
        const char* password;
        bool swapped;
    };
    // Four equal zeros and the run 1234 are replaced by 7391, while 1235 stays although it differs
    // from 1234 only in its last digit.
    const Case cases[] = {{{5, 0, 9, 2}, "5092", false},
                          {{0, 0, 0, 0}, "7391", true},
                          {{1, 2, 3, 4}, "7391", true},
                          {{1, 2, 3, 5}, "1235", false}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < 4; ++i)
            code.digits[i]->get<Universal_password_element>()->current_number = c.digits[i];
        // Reads at once, without the delay, so each case sees the digits just set.
        source().Read_password();
        EXPECT_EQ(source().password, c.password);
        // A swapped code is shown on the digits, or the drawn one would be read and never open.
        if (c.swapped)
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(code.digits[i]->get<Universal_password_element>()->current_number,
                          c.password[i] - '0');
                EXPECT_EQ(code.digits[i]->get<MeshRenderer>()->material.color,
                          puzzle_props::kDigitColours[c.password[i] - '0']);
            }
    }
}

TEST_F(CodeLockTest, KeysShiftIntoTheEntryFromTheRightAndAWrongEnterChangesNothing) {
    build_lock();
    source().password = "5092";
    EXPECT_EQ(lock().entered_password, "0000");
    lock().Press_key("5");
    EXPECT_EQ(lock().entered_password, "0005");
    // Each key pushes the leftmost character out. From 0005 the entry goes 0051, 0512, 5123, 1234
    // and ends at 2345.
    for (const char* k : {"1", "2", "3", "4", "5"}) lock().Press_key(k);
    EXPECT_EQ(lock().entered_password, "2345");

    lock().Press_key("Enter");
    EXPECT_EQ(lock().entered_password, "2345");
    EXPECT_EQ(lock().wrong_code_sound->play_count(), 1);
    // One press, then five, then Enter make seven.
    EXPECT_EQ(lock().button_sound->play_count(), 7) << "every key clicks, Enter too";
    EXPECT_FALSE(door.behaviour->open);
    EXPECT_FALSE(lock().Opened());
}

TEST_F(CodeLockTest, ACodeOfFourZerosOpensAtTheFirstEnterAndTheLockIsDoneForTheScene) {
    build_lock();
    // The entry itself starts as 0000, so Enter matches before any digit is pressed.
    source().password = "0000";
    lock().Press_key("Enter");
    EXPECT_TRUE(door.behaviour->open);
    EXPECT_TRUE(lock().Opened());
    EXPECT_EQ(lock().door_open_sound->play_count(), 1);
    EXPECT_EQ(lock().wrong_code_sound->play_count(), 0);
    EXPECT_FALSE(pad.lock->get<Collider>()->enabled());
    EXPECT_EQ(prompt_of("Keypad"), nullptr);

    // Never again: not by its keys, not by its prompt.
    lock().Press_key("Enter");
    lock().Button_function();
    EXPECT_TRUE(door.behaviour->open);
    // Still the one click of the first Enter: an opened lock does not even sound its keys.
    EXPECT_EQ(lock().button_sound->play_count(), 1);
    EXPECT_FALSE(pad.camera_point->active_self());
}

TEST_F(CodeLockTest, KeysTouchedOnTheScreenAtTheViewpointOpenTheDoor) {
    build_lock();
    source().password = "5092";
    ok("approach Keypad");
    // Close enough to reach, but not at the viewpoint: the keys do not answer.
    ui.camera->set_position(pad.camera_point->position());
    // With the camera set by hand the touch is aimed at the 7 just as it would be at the
    // viewpoint, so the unchanged entry comes from the lock refusing the key and not from a miss.
    ui.camera->set_rotation(pad.camera_point->rotation());
    hub().Block_all_control();
    touch_keys({"7"});
    EXPECT_EQ(lock().entered_password, "0000");
    hub().Unblock_all_control();

    go_to_viewpoint();
    EXPECT_TRUE(pad.camera_point->active_self());
    EXPECT_TRUE(hub().button_back_from_puzzle->active_self());
    // The camera must stand at the viewpoint itself, or the positions worked out for the next
    // touches would be off.
    EXPECT_NEAR(glm::length(ui.camera->position() - pad.camera_point->position()), 0, 1e-4f);
    touch_keys({"5", "0", "9", "2"});
    EXPECT_EQ(lock().entered_password, "5092");
    touch_keys({"Enter"});
    EXPECT_TRUE(door.behaviour->open);

    // The viewpoint stays until the player goes back.
    EXPECT_TRUE(pad.camera_point->active_self());
    hub().Button_Return_camera();
    EXPECT_FALSE(pad.camera_point->active_self());
}

TEST_F(CodeLockTest, TwoFingersStartingInOneFrameEnterTheirKeysInTouchOrder) {
    build_lock();
    go_to_viewpoint();
    // Both fingers go down before the one frame runs, so the lock meets them together. Taking 8
    // first gives 0008 and then 0083; the other order would give 0038.
    e->input().touch_down(0, on_screen("8"));
    e->input().touch_down(1, on_screen("3"));
    frames(1);
    e->input().touch_up(0);
    e->input().touch_up(1);
    frames(1);
    EXPECT_EQ(lock().entered_password, "0083");
}

}  // namespace
}  // namespace hh
