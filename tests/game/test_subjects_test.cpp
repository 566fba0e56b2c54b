#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Experimental_door_interaction_point.h"
#include "game/puzzles/Experimental_humans.h"
#include "game/puzzles/Experimental_panel.h"
#include "game/puzzles/Use_adrenalin_point.h"
#include "scenes/props.h"
#include "scenes/subject_props.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using subject_props::Subject;
using testing::PlayerScene;

// 6.7 seconds in all: the pattern is up from 5.7 to 6.7 seconds after Button_function. Tests step
// 0.1 to either side of these ends to be clearly before or after them.
constexpr double kPatternShown = 0.7 + 5 + 1;  // blinks, then the pattern for a second

// Both subjects with their panels and adrenaline points, and the adrenaline item.
struct SubjectsTest : ::testing::Test, PlayerScene {
    subject_props::SubjectParts man, woman;
    subject_props::SubjectPanel man_panel, woman_panel;
    // Called on the man's parts at the end of a build, before the first frame, so a test can
    // change a setting before the start routines see it. When empty, nothing is changed.
    std::function<void(subject_props::SubjectParts&)> adjust;

    // SET_STORE writes saved keys before the scene is built: the panels read them when they
    // are first enabled.
    void build_subjects(std::function<void(SaveStore&)> set_store = {}) {
        build([this, set_store](Scene& s, PlayerScene& ps) {
            s.engine().store().SetInt("Start_hint_in_house", 1);  // no opening hint in the way
            if (set_store) set_store(s.engine().store());
            man = subject_props::place_subject(s, Subject::Man_pig, {-2, 0, 4}, 180, {-8, 0, -8});
            woman =
                subject_props::place_subject(s, Subject::Woman_chicken, {2, 0, 4}, 180, {8, 0, -8});
            // A panel is given the subject it serves, so the subjects come first; the two panels
            // can be linked only once both exist.
            man_panel = subject_props::place_subject_panel(s, Subject::Man_pig, {-1, 0, 2}, 180,
                                                           *man.humans, ps.ui.hub);
            woman_panel = subject_props::place_subject_panel(s, Subject::Woman_chicken, {1, 0, 2},
                                                             180, *woman.humans, ps.ui.hub);
            subject_props::link_subject_panels(man_panel, woman_panel);
            props::key(s, "Adrenalin", {3, 0.05f, -3});
            if (adjust) adjust(man);
        });
        // Lets the start routines run before a test looks at the result.
        frames(2);
    }
    Experimental_panel& panel() { return *man_panel.panel; }
    // The index of the first button in the current pattern, or -1 when none is marked. A new
    // pattern makes an earlier result stale.
    int first_marked() {
        for (size_t i = 0; i < panel().buttons_mode_AR.size(); ++i)
            if (panel().buttons_mode_AR[i]) return static_cast<int>(i);
        return -1;
    }
    bool log_says(const std::string& words) {
        for (const auto& line : e->log().lines())
            if (line.find(words) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SubjectsTest, PressesWhileThePatternIsShownAreIgnored) {
    build_subjects();
    panel().Button_function();
    // t runs from 0 to 6.5 in fourteen rounds. The last presses fall at 6.5, still before the
    // panel opens at 6.7, and the half second after them carries the clock past it.
    for (double t = 0; t < kPatternShown - 0.1; t += 0.5) {
        for (int i = 0; i < 24; ++i) panel().BUTTON_Panel_code_button(i);
        seconds(0.5);
    }
    EXPECT_EQ(panel().pressed_buttons_counter, 0);
    // Neither sound has played, so the presses were dropped and not judged as wrong ones.
    EXPECT_EQ(panel().wrong_code_sound->play_count(), 0);
    EXPECT_EQ(panel().button_sound->play_count(), 0);
    seconds(0.3);
    EXPECT_TRUE(panel().can_use_buttons);
}

TEST_F(SubjectsTest, APatternLightsSixDistinctButtonsOfTwentyFour) {
    build_subjects();
    // The pattern is drawn anew in each round. A button drawn twice would leave fewer than six
    // marked, and ten rounds give that more chances to show.
    for (int round = 0; round < 10; ++round) {
        panel().Button_function();
        // 5.8 seconds in, so the pattern is visible; the further second below reaches 6.8, when
        // presses are accepted.
        seconds(kPatternShown - 1 + 0.1);  // while the pattern shows
        EXPECT_EQ(panel().Marked_count(), 6);
        int lit = 0;
        for (Image* image : panel().buttons_images_AR)
            lit += image->sprite == panel().buttons_ON_sprite;
        EXPECT_EQ(lit, 6);
        seconds(1);
        EXPECT_TRUE(panel().can_use_buttons);
    }
}

TEST_F(SubjectsTest, TheSameLitButtonSixTimesSolvesAndAnUnlitOneDrawsAgain) {
    build_subjects();
    panel().Button_function();
    seconds(kPatternShown + 0.1);
    const int lit = first_marked();
    ASSERT_GE(lit, 0);
    // The search ends because six of the twenty-four buttons are marked.
    int unlit = 0;
    while (panel().buttons_mode_AR[static_cast<size_t>(unlit)]) ++unlit;
    panel().BUTTON_Panel_code_button(lit);
    panel().BUTTON_Panel_code_button(unlit);
    EXPECT_EQ(panel().wrong_code_sound->play_count(), 1);
    // One wrong press closes the panel again while a new pattern is shown, so the button to press
    // has to be looked up afresh afterwards.
    EXPECT_FALSE(panel().can_use_buttons);
    seconds(kPatternShown + 0.1);
    const int again = first_marked();
    // Presses are counted, not different buttons, so one lit button pressed six times is enough.
    for (int i = 0; i < 6; ++i) panel().BUTTON_Panel_code_button(again);
    EXPECT_EQ(store().GetInt("Man_pig_puzzle_solved"), 1);
    EXPECT_TRUE(man_panel.choice->active_self());
    EXPECT_FALSE(man_panel.code_buttons->active_self());
}

TEST_F(SubjectsTest, ALongerPatternThanThereAreButtonsIsRefused) {
    build_subjects();
    panel().password_length = 25;
    // The build has already run Start with a valid length, so the log is emptied to keep just what
    // the second call writes.
    e->log().clear();
    panel().Start();  // the check a scene's start makes
    EXPECT_TRUE(log_says("cannot show a pattern of 25 of 24"));
    panel().Button_function();  // returns: no endless search for a 25th button
    // Waits beyond the time a whole pattern takes, to show that none appears late and that the
    // panel stays closed.
    seconds(kPatternShown + 1);
    EXPECT_EQ(panel().Marked_count(), 0);
    EXPECT_FALSE(panel().can_use_buttons);
}

TEST_F(SubjectsTest, TheSecondExperimentCallsThePlayerCrazyAndTheFirstAloneDoesNot) {
    build_subjects();
    man_panel.panel->BUTTON_Start_experiment();
    EXPECT_NE(down_text(), "You are crazy!");
    EXPECT_EQ(store().GetInt("Man_pig_experiment"), 1);
    EXPECT_FALSE(man.adrenalin_point->get<Collider>()->enabled())
        << "a subject lost to the experiment cannot be saved";
    woman_panel.panel->BUTTON_Start_experiment();
    EXPECT_EQ(down_text(), "You are crazy!");
    // The line lasts about six seconds: there at 5.9, gone by 6.1.
    seconds(5.9);
    EXPECT_EQ(down_text(), "You are crazy!");
    seconds(0.2);
    EXPECT_EQ(down_text(), "");
}

TEST_F(SubjectsTest, TheLastDoseSavesTheSubjectAndTakesTheAdrenalinFromTheInventory) {
    build_subjects([](SaveStore& s) {
        // The counter holds the doses and the other key says that the item is carried. Using the
        // last dose takes 1 to 0, and then the item's key, its inventory entry and its button must
        // go as well.
        s.SetInt("Adrenalin_counter", 1);
        s.SetInt("Adrenalin", 1);
    });
    ASSERT_TRUE(inventory().Carries("Adrenalin"));
    ASSERT_TRUE(object("Adrenalin_button").active_self());
    man.point->Button_function();
    EXPECT_EQ(store().GetInt("Adrenalin_counter"), 0);
    EXPECT_EQ(store().GetInt("Adrenalin"), 0);
    EXPECT_FALSE(inventory().Carries("Adrenalin"));
    EXPECT_FALSE(object("Adrenalin_button").active_self());
    EXPECT_EQ(store().GetInt("Man_pig_free"), 1);
    EXPECT_EQ(down_text(), "You used adrenaline on a subject patient!");
    // He is getting up by 3.1 seconds after the dose and running by 5.1.
    seconds(3.1);
    EXPECT_TRUE(man.animator->IsName(0, Experimental_humans::kGetUpTrigger));
    seconds(2);
    EXPECT_TRUE(man.humans->run_ON);
}

TEST_F(SubjectsTest, WithoutAdrenalinThePointAsksForItAndSpendsNothing) {
    build_subjects();
    man.point->Button_function();
    EXPECT_EQ(down_text(), "Need adrenaline!");
    EXPECT_EQ(store().GetInt("Man_pig_free"), 0);
    // The point stays usable, so the player can come back with a dose.
    EXPECT_TRUE(man.adrenalin_point->get<Collider>()->enabled());
}

// At start the point switches itself off for a subject already saved or lost; and a point
// with no subject to wake spends no dose.
TEST_F(SubjectsTest, TheAdrenalinPointChecksItsSubjectAndRestoresItself) {
    for (const char* decided : {"Man_pig_free", "Man_pig_experiment"}) {
        SCOPED_TRACE(decided);
        build_subjects([&](SaveStore& s) {
            s.SetInt(decided, 1);
            s.SetInt("Adrenalin_counter", 3);
        });
        EXPECT_FALSE(man.adrenalin_point->get<Collider>()->enabled());
        EXPECT_FALSE(man.root->active_self()) << "the subject is gone";
        // With its collider off the player cannot reach the point, but a direct call still can, so
        // the method has to refuse by itself.
        man.point->Button_function();
        EXPECT_EQ(store().GetInt("Adrenalin_counter"), 3);
    }
    build_subjects([](SaveStore& s) { s.SetInt("Adrenalin_counter", 3); });
    // Taken away after the build, when the start routine has already run with its subject in
    // place. The dose must not be spent before this is checked.
    man.point->_Experimental_humans = nullptr;
    man.point->Button_function();
    EXPECT_EQ(store().GetInt("Adrenalin_counter"), 3);
    EXPECT_EQ(store().GetInt("Man_pig_free"), 0);
}

TEST_F(SubjectsTest, AnAdrenalinPointSetForTheWrongSubjectSavesTheOneItServes) {
    // The setting names the woman, yet the point is still wired to the man. The key that is saved
    // must follow the wiring.
    adjust = [](subject_props::SubjectParts& p) { p.point->human_type = "woman"; };
    build_subjects([](SaveStore& s) { s.SetInt("Adrenalin_counter", 2); });
    man.point->Button_function();
    EXPECT_EQ(store().GetInt("Man_pig_free"), 1);
    EXPECT_EQ(store().GetInt("Woman_chicken_free"), 0);
}

TEST_F(SubjectsTest, AnOpenedLidOpensAgainAtTheNextStart) {
    build_subjects([](SaveStore& s) { s.SetInt("Man_pig_open", 1); });
    EXPECT_TRUE(man.root->active_self());
    EXPECT_FALSE(man_panel.root->get<Collider>()->enabled());
    // Three seconds of waiting, then 80 degrees at 30 a second (about 2.67 seconds), and 0.2 to
    // spare.
    seconds(3 + 80.0 / 30 + 0.2);
    EXPECT_NEAR(man.human_lid->local_euler_angles().x, 80, 0.5);
    EXPECT_NEAR(man.animal_lid->local_euler_angles().x, 80, 0.5);
}

// ---- the keycard doors ----

struct KeycardTest : ::testing::Test, PlayerScene {
    props::DoorParts door;
    subject_props::KeycardReader reader;

    void build_door(std::function<void(SaveStore&)> set_store = {}) {
        build([this](Scene& s, PlayerScene&) {
            door = props::swinging_door(s, "Man_exp_door", {-0.45f, 0, 3}, 0);
            reader = subject_props::place_keycard_reader(s, Subject::Man_pig, {0.8f, 1.2f, 2.95f},
                                                         180, *door.behaviour);
            props::key(s, "Man_exp_door_keycard", {2, 0.05f, -2});
        });
        // Written after the scene is built but before its first frame. build_subjects writes
        // earlier because its panels read their keys as soon as they are enabled.
        if (set_store) set_store(store());
        frames(2);
    }
};

TEST_F(KeycardTest, AUsedKeycardDoesNotComeBackAfterAReload) {
    build_door();
    reader.point->Button_function();
    EXPECT_EQ(down_text(), "Need key");
    EXPECT_FALSE(door.behaviour->open);
    inventory().Add_to_inventory(object("Man_exp_door_keycard"));
    reader.point->Button_function();
    EXPECT_TRUE(door.behaviour->open);
    EXPECT_FALSE(inventory().Carries("Man_exp_door_keycard"));
    EXPECT_FALSE(object("Man_exp_door_keycard_button").active_self());
    // 2 marks a keycard as used: neither carried nor lying in the world, as the second half of the
    // test checks. A mere 0 would not tell it from one that was never found.
    EXPECT_EQ(store().GetInt("Man_exp_door_keycard"), 2);
    EXPECT_EQ(store().GetInt("Man_exp_door_open"), 1);

    // Read out before the rebuild, so that the second scene starts from what the first one really
    // saved.
    const int used = store().GetInt("Man_exp_door_keycard");
    build_door([&](SaveStore& s) {
        s.SetInt("Man_exp_door_keycard", used);
        s.SetInt("Man_exp_door_open", 1);
    });
    EXPECT_TRUE(door.behaviour->open);
    // The card is seen in the reader after the reload, matching the open door.
    EXPECT_TRUE(reader.key_on_door->active_self());
    EXPECT_FALSE(inventory().Carries("Man_exp_door_keycard"));
    EXPECT_FALSE(object("Man_exp_door_keycard").active_self()) << "nor lies in the world again";
}

TEST_F(KeycardTest, InAGhostRunTheDoorStaysShutThoughSavedOpen) {
    build_door([](SaveStore& s) {
        s.SetInt("Man_exp_door_open", 1);
        s.SetInt("ghost_mode_ON", 1);
    });
    EXPECT_FALSE(door.behaviour->open);
    // The reader still responds, so the door can be opened during the ghost run itself.
    EXPECT_TRUE(reader.root->get<Collider>()->enabled());
}

}  // namespace
}  // namespace hh
