#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace hh {

class Engine;
class GameObject;

// The headless driver: plays the game from a script of player actions and checks, one command
// a line, stepping frames of exactly 1/60 s. The first failed check ends the run.
class Driver {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // A day of game time: more than any script needs, and within the frame counter.
    static constexpr double kMaxWaitSeconds = 24 * 60 * 60;
    static constexpr long long kMaxFrames = 24 * 60 * 60 * 60;
    // A command line longer than this ends a script with an error.
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    Driver(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

    // Runs every line of IN. Returns 0 when all passed, 1 on the first failure (reported as
    // "SOURCE:LINE: command: what was found"). Interactive runs report and carry on.
    int run(std::istream& in, const std::string& source, bool interactive);
    // One line; the failure message, or nothing when it passed.
    std::optional<std::string> execute(const std::string& line);
    static std::vector<std::string> tokenize(const std::string& line, std::string& error);
    static std::string help_text();
    // Random play for exactly FRAMES frames (fewer only if the game quits); 0 when no error
    // reached the log (see driver_soak.cpp).
    int soak(long long frames);
    long long frames_run() const { return frames_run_; }

  private:
    using Args = std::vector<std::string>;
    using Handler = std::optional<std::string> (Driver::*)(const Args&);
    // One line of the command table that both the parser and help read.
    struct Command {
        const char* name;      // one word, or two ("expect key")
        const char* synopsis;  // the arguments
        const char* help;      // what it does; empty keeps it out of help
        Handler handler;       // gets every token, the name's included
    };
    static const std::vector<Command>& commands();
    static const Command* find_command(const Args& a);
    std::optional<std::string> wait(const Args& a);
    std::optional<std::string> frames_command(const Args& a);
    std::optional<std::string> set_active(const Args& a);
    std::optional<std::string> set_field(const Args& a);
    std::optional<std::string> slide(const Args& a);
    std::optional<std::string> expect_scene(const Args& a);
    std::optional<std::string> expect_active(const Args& a);
    std::optional<std::string> expect_text(const Args& a);
    std::optional<std::string> expect_log(const Args& a);
    std::optional<std::string> help(const Args& a);
    std::optional<std::string> quit(const Args& a);
    std::optional<std::string> kill(const Args& a);
    std::optional<std::string> tap(const Args& a);
    std::optional<std::string> key(const Args& a);
    std::optional<std::string> pointer(const Args& a);
    std::optional<std::string> set_key(const Args& a);
    std::optional<std::string> expect_key(const Args& a);
    std::optional<std::string> expect_field(const Args& a);
    std::optional<std::string> print(const Args& a);
    std::optional<std::string> list(const Args& a);
    // The player's side (driver_interaction.cpp): walking up to things, their prompts, the
    // inventory.
    std::optional<std::string> approach(const Args& a);
    std::optional<std::string> prompt(const Args& a);
    std::optional<std::string> expect_prompt(const Args& a);
    std::optional<std::string> press(const Args& a);
    std::optional<std::string> expect_inventory(const Args& a);
    // The player's body (driver_player.cpp): the stick, the look, placing and checking.
    std::optional<std::string> joystick(const Args& a);
    std::optional<std::string> look(const Args& a);
    std::optional<std::string> teleport(const Args& a);
    std::optional<std::string> expect_near(const Args& a);
    // Gives every stick of the scene the held value; the second form only after a scene load.
    void hold_joystick();
    void hold_joystick_in_a_new_scene();
    // A finger of its own down at AT for one frame, then lifted for one.
    void touch_and_lift(Vec2 at);
    static constexpr int kPressFinger = 8;
    // "OBJECT.Behaviour.field": the field as text, or the failure in ERROR.
    std::optional<std::string> field_value(const std::string& path, std::string& error,
                                           bool write = false, const std::string& value = "");
    GameObject* find_object(const std::string& name) const;
    std::string key_text(const std::string& key) const;
    void frames(int n);
    // The soak's random play (driver_soak.cpp).
    std::string random_action();
    std::vector<std::string> shown_buttons() const;
    std::vector<std::string> usable_objects() const;

    Engine& engine_;
    std::ostream& out_;
    struct Vec2f {
        float x = 0, y = 0;
    } finger_;
    bool finger_down_ = false;
    bool quit_ = false;
    long long frames_run_ = 0;
    long long frame_limit_ = -1;  // frames() stops at this count; -1: no limit
    std::string last_approached_;
    Vec2f stick_;                   // the movement stick, held until changed
    int stick_given_in_load_ = -1;  // the scene load whose sticks hold stick_
};

}  // namespace hh
