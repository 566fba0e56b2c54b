#include "app/driver.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/quit_signals.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"

namespace hh {

namespace {

using Failure = std::optional<std::string>;

// An empty Failure means the command passed, so a handler that fails has to return some text; this
// makes the intent plain at the return.
Failure fail(const std::string& what) {
    return what;
}

// The whole token has to be a number: "12abc" stops strtod at the a and is refused. The finite
// test turns away "inf", "nan" and overflow such as "1e999", which strtod gives back as infinity.
bool parse_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// A whole number that fits in a long long; "4294967297" parses, "1e3" and overflow do not.
bool parse_int(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an error left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

// Asked before a double is narrowed, since converting one beyond the float range is undefined. A
// NaN would fail the comparison too.
bool fits_float(double v) {
    return std::abs(v) <= std::numeric_limits<float>::max();
}

// Asked after parse_int, which accepts long long: without it 4294967297 would be narrowed to 1
// instead of being refused.
bool fits_int(long long v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A saved float against the number a script wrote: within a ten-thousandth, or the very float
// the number rounds to (far from zero floats are coarser than that).
bool same_float(float saved, double written) {
    return std::abs(written - saved) <= 1e-4 ||
           (fits_float(written) && static_cast<float>(written) == saved);
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The type is named because the stream prints the float 1.0 as "1", which would otherwise look
// just like the int 1 in a failure message.
std::string value_text(const SaveStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i) + " (int)";
    if (auto* f = std::get_if<float>(&v)) {
        std::ostringstream os;
        os << *f << " (float)";
        return os.str();
    }
    return quoted(std::get<std::string>(v)) + " (string)";
}

}  // namespace

// Every command, in the order help lists them. A command of two words ("expect key") is
// matched before one of its first word alone ("set" after "set active").
const std::vector<Driver::Command>& Driver::commands() {
    static const std::vector<Command> table = {
        {"wait", "SECONDS", "runs frames for that much game time", &Driver::wait},
        {"frames", "N", "runs N frames", &Driver::frames_command},
        {"tap", "OBJECT", "presses the active on-screen button of that name", &Driver::tap},
        {"key", "NAME", "a key pressed for one frame: Escape, K, A..Z, 0..9, Space, Up...",
         &Driver::key},
        {"touch", "X Y", "puts the first finger down, in screen pixels", &Driver::pointer},
        {"drag", "DX DY", "moves the finger that is down", &Driver::pointer},
        {"release", "", "lifts the finger", &Driver::pointer},
        {"slide", "SLIDER VALUE", "a finger put on the slider where VALUE lies, then lifted",
         &Driver::slide},
        {"press", "OBJECT", "a finger on the world object as the camera shows it, then lifted",
         &Driver::press},
        {"set active", "OBJECT true|false", "switches a scene object on or off",
         &Driver::set_active},
        {"set field", "OBJECT.Behaviour.field VALUE", "writes a listed field of a behaviour",
         &Driver::set_field},
        {"set", "KEY int|float|string VALUE", "writes a saved-state key", &Driver::set_key},
        {"expect key", "KEY == VALUE | KEY missing", "checks a saved-state key",
         &Driver::expect_key},
        {"expect scene", "N", "checks the active scene's build index", &Driver::expect_scene},
        {"expect active", "OBJECT true|false", "checks whether an object is active",
         &Driver::expect_active},
        {"expect text", "OBJECT \"TEXT\"", "checks a UI text", &Driver::expect_text},
        {"expect field", "OBJECT.Behaviour.field == VALUE",
         "checks a listed scalar field of a behaviour", &Driver::expect_field},
        {"expect log", "\"TEXT\"", "checks that a log line is exactly TEXT (without its level)",
         &Driver::expect_log},
        {"expect near", "OBJECT X Y Z TOLERANCE", "checks where an object is",
         &Driver::expect_near},
        {"expect prompt", "OBJECT true|false", "checks whether that object's prompt is shown",
         &Driver::expect_prompt},
        {"expect inventory", "NAME...", "checks the carried items in order; none: nothing",
         &Driver::expect_inventory},
        {"approach", "OBJECT", "puts the player in front of that object, facing it",
         &Driver::approach},
        {"prompt", "OBJECT", "taps the prompt serving that object", &Driver::prompt},
        {"joystick", "H V", "holds the movement stick (each -1..1) until the next joystick",
         &Driver::joystick},
        {"look", "DX DY", "one frame of a finger dragged on the look zone", &Driver::look},
        {"teleport", "X Y Z", "puts the player's centre there, at rest", &Driver::teleport},
        {"print", "key KEY | field OBJECT.Behaviour.field | position OBJECT", "prints a value",
         &Driver::print},
        {"list", "buttons|texts", "lists the shown buttons or texts", &Driver::list},
        {"help", "", "lists the commands", &Driver::help},
        {"quit", "", "ends the script (exit does too)", &Driver::quit},
        {"exit", "", "", &Driver::quit},
        {"kill", "", "ends the process at once, as a power cut would: nothing is saved",
         &Driver::kill},
    };
    return table;
}

// A two-word match returns at once, while a one-word match is kept and the search goes on, so the
// table's order does not decide between them. "set active Door true" finds "set active" and "set
// score int 5" falls back to "set".
const Driver::Command* Driver::find_command(const Args& a) {
    if (a.empty()) return nullptr;
    const Command* found = nullptr;
    for (const Command& c : commands()) {
        const std::string name = c.name;
        const size_t space = name.find(' ');
        const bool matches =
            space == std::string::npos
                ? a[0] == name
                : a.size() >= 2 && a[0] == name.substr(0, space) && a[1] == name.substr(space + 1);
        if (!matches) continue;
        if (space != std::string::npos) return &c;  // two words win
        if (!found) found = &c;
    }
    return found;
}

// Usage is padded to 44 characters so the descriptions line up; a longer one is left whole and
// pushes its description to the right. An entry with empty help, such as exit, is skipped but
// still works.
std::string Driver::help_text() {
    std::string text = "Commands (one a line, # starts a comment):\n";
    for (const Command& c : commands()) {
        if (*c.help == '\0') continue;
        std::string usage = std::string(c.name) + (*c.synopsis ? " " : "") + c.synopsis;
        if (usage.size() < 44) usage.resize(44, ' ');
        text += "  " + usage + " " + c.help + "\n";
    }
    return text;
}

// Splits at white space, with quotes to hold a text together. A quote or # has its special meaning
// only at the start of a token: Item#2 is one token, while "a b"c gives two, a b and c. An empty
// pair of quotes gives an empty token, which lets a script ask for an empty text.
std::vector<std::string> Driver::tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    tok += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    tok += line[i++];
                }
            }
            // The unfinished token is still added to the result, so callers must look at ERROR
            // before using the tokens.
            if (!closed) error = "a quoted text is not closed";
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

void Driver::frames(int n) {
    for (int i = 0; i < n && frames_run_ != frame_limit_ && !poll_quit_signal(engine_) &&
                    !engine_.device().quit_requested();
         ++i) {
        hold_joystick_in_a_new_scene();  // the stick stays held across scene loads
        engine_.tick(kFrameSeconds);
        ++frames_run_;
    }
}

namespace {

enum class LineRead { kLine, kEnd, kTooLong };

// One line of IN into LINE, at most kMaxLineBytes of it: a file with no line ends (a device, a
// binary) must not grow the driver's memory without end.
LineRead read_line(std::istream& in, std::string& line) {
    line.clear();
    std::istream::sentry ok(in, true);
    if (!ok) return LineRead::kEnd;
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::kEnd : LineRead::kLine;
        }
        if (c == '\n') return LineRead::kLine;
        if (line.size() == Driver::kMaxLineBytes) return LineRead::kTooLong;
        line.push_back(static_cast<char>(c));
    }
}

// The rest of a line that was too long, up to its end (or the input's).
void skip_line(std::istream& in) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace

int Driver::run(std::istream& in, const std::string& source, bool interactive) {
    std::string line;
    int number = 0;
    if (interactive) out_ << "> " << std::flush;
    for (LineRead read; (read = read_line(in, line)) != LineRead::kEnd;) {
        ++number;
        if (read == LineRead::kTooLong) {
            out_ << source << ":" << number << ": the line is longer than " << kMaxLineBytes
                 << " bytes (is this a script?)\n";
            if (!interactive) return 1;
            skip_line(in);
            out_ << "> " << std::flush;
            continue;
        }
        if (Failure f = execute(line)) {
            out_ << source << ":" << number << ": " << line << "\n  " << *f << "\n";
            if (!interactive) return 1;
        }
        if (quit_) break;
        if (poll_quit_signal(engine_) || engine_.device().quit_requested()) {
            out_ << "The game quit (line " << number << ").\n";
            break;
        }
        if (interactive) out_ << "> ";
        // Whoever reads the driver through a pipe sees each command's answer as it comes.
        out_ << std::flush;
    }
    return 0;
}

Failure Driver::execute(const std::string& line) {
    std::string error;
    const Args a = tokenize(line, error);
    // A quoting error is reported before the command is looked up, so nothing runs with a
    // half-read argument. A line with no tokens, blank or just a comment, passes.
    if (!error.empty()) return error;
    if (a.empty()) return std::nullopt;
    if (const Command* c = find_command(a)) return (this->*c->handler)(a);
    if (a[0] == "expect") return fail("unknown check; " + help_text());
    return fail("unknown command; " + help_text());
}

Failure Driver::wait(const Args& a) {
    double s = 0;
    if (a.size() != 2 || !parse_double(a[1], s) || s < 0 || s > kMaxWaitSeconds)
        return fail("wait needs seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) +
                    ", not " + (a.size() > 1 ? a[1] : std::string("nothing")));
    // Rounds up so that at least the asked time passes: 0.51 s is 30.6 frames and runs 31. The
    // small amount taken off first absorbs division error, so 0.1 s runs 6 frames even if the
    // quotient comes out a hair above 6. The longest wait gives 5,184,000 frames, which fits an
    // int.
    frames(static_cast<int>(std::ceil(s / kFrameSeconds - 1e-6)));
    return std::nullopt;
}

Failure Driver::frames_command(const Args& a) {
    long long n = 0;
    // The bound is checked on the long long, before the cast to int that frames needs.
    if (a.size() != 2 || !parse_int(a[1], n) || n < 0 || n > kMaxFrames)
        return fail("frames needs a count from 0 to " + std::to_string(kMaxFrames) + ", not " +
                    (a.size() > 1 ? a[1] : std::string("nothing")));
    frames(static_cast<int>(n));
    return std::nullopt;
}

Failure Driver::set_active(const Args& a) {
    if (a.size() != 4 || (a[3] != "true" && a[3] != "false"))
        return fail("set active OBJECT true|false");
    GameObject* o = find_object(a[2]);
    if (!o) return fail("there is no object named " + a[2]);
    // No frame runs here, so whatever the game does about the change in its frame update waits for
    // the next command that steps frames.
    o->SetActive(a[3] == "true");
    return std::nullopt;
}

// field_value does the lookup, the parsing and the writing; its text result is used here only to
// tell success from failure.
Failure Driver::set_field(const Args& a) {
    if (a.size() != 4) return fail("set field OBJECT.Behaviour.field VALUE");
    std::string error;
    if (!field_value(a[2], error, true, a[3])) return error;
    return std::nullopt;
}

Failure Driver::help(const Args&) {
    out_ << help_text();
    return std::nullopt;
}

// Just raises the flag: run sees it once the command has returned and stops reading.
Failure Driver::quit(const Args&) {
    quit_ = true;
    return std::nullopt;
}

Failure Driver::kill(const Args&) {
    std::raise(SIGKILL);
    return std::nullopt;
}

// "NAME", or "NAME/CHILD/..." for an object whose own name is shared ("Cage_buttons/3").
GameObject* Driver::find_object(const std::string& name) const {
    // Only the part before the first slash is looked up in the scene, and the rest goes to
    // find_path as it stands: "Cage_buttons/3/x" finds Cage_buttons, then the path "3/x" under it.
    // The part before the slash has no slash itself, so the recursion goes one level deep.
    Scene& scene = engine_.scene();
    const size_t slash = name.find('/');
    if (slash != std::string::npos) {
        GameObject* root = find_object(name.substr(0, slash));
        return root ? root->find_path(name.substr(slash + 1)) : nullptr;
    }
    // find goes first, so when a name is shared its result wins over that of find_any, which is
    // the fallback that lets a script reach an object in order to switch it on.
    if (GameObject* active = scene.find(name)) return active;
    return scene.find_any(name);
}

Failure Driver::tap(const Args& a) {
    if (a.size() != 2) return fail("tap needs one object name");
    // The name goes to the interface as written, not through find_object. When no button comes
    // back, the lookups below serve just to say why: no such object, not a button, or hidden.
    Button* b = engine_.ui().find_button(engine_.scene(), a[1]);
    if (!b) {
        GameObject* o = engine_.scene().find_any(a[1]);
        if (!o) return fail("there is no object named " + a[1]);
        if (!o->get<Button>()) return fail(a[1] + " is not a button");
        return fail("button " + a[1] + " is hidden");
    }
    if (!b->interactable) return fail("button " + a[1] + " is not interactable");
    // The click waits in a queue, so a frame has to run before the next command can check what it
    // did.
    engine_.ui().queue_click(*b);
    frames(1);
    return std::nullopt;
}

// Works out where VALUE lies along the slider and touches that point, so the slider is moved by
// input and not written to. Whether it ended at VALUE is not checked here; a script has to check
// that itself.
Failure Driver::slide(const Args& a) {
    double value = 0;
    if (a.size() != 3 || !parse_double(a[2], value)) return fail("slide needs SLIDER VALUE");
    GameObject* o = engine_.scene().find(a[1]);
    if (!o) return fail("there is no shown object named " + a[1]);
    const Slider* slider = o->get<Slider>();
    if (!slider) return fail(a[1] + " is not a slider");
    if (!slider->interactable) return fail("slider " + a[1] + " is not interactable");
    // min_value may be the larger of the two, so the limits are sorted for the range check, while
    // the sum below uses them unsorted.
    const float low = std::min(slider->min_value, slider->max_value);
    const float high = std::max(slider->min_value, slider->max_value);
    if (value < low || value > high)
        return fail("the slider goes from " + std::to_string(low) + " to " + std::to_string(high));
    const Rect r = engine_.ui().rect_of(*o);
    const float span = slider->max_value - slider->min_value;
    // The signed span makes a reversed slider work: from 10 down to 0, the value 2.5 gives (2.5 -
    // 10) / -10 = 0.75. With x0 at 100 and a width of 200 the touch lands at x = 250. A span of
    // zero would divide by zero, so it takes the left end.
    const float along = span == 0 ? 0 : (static_cast<float>(value) - slider->min_value) / span;
    const Vec2 at{r.x0 + r.width() * along, r.center().y};
    // The touch goes to whatever lies at that point, so the command fails rather than work another
    // control that is in front.
    if (engine_.ui().hit(engine_.scene(), at) != o)
        return fail("slider " + a[1] + " is covered or off screen there");
    touch_and_lift(at);
    return std::nullopt;
}

// Down and up get a frame apiece, so the game sees a press and then a release instead of both at
// once. The finger's number differs from the 0 that pointer uses, so a drag in progress keeps its
// own finger.
void Driver::touch_and_lift(Vec2 at) {
    engine_.input().touch_down(kPressFinger, at);
    frames(1);
    engine_.input().touch_up(kPressFinger);
    frames(1);
}

Failure Driver::key(const Args& a) {
    if (a.size() != 2) return fail("key needs one key name");
    auto k = key_from_name(a[1]);
    if (!k) return fail("unknown key " + a[1]);
    engine_.input().key_tap(*k);
    // The tap is queued input like a click, so this frame is the one in which the game sees the
    // key.
    frames(1);
    return std::nullopt;
}

// finger_down_ keeps the order of touch, drag and release: a drag or a release without a finger
// down fails. Arguments are checked before anything changes, so a refused command leaves the
// finger where it was.
Failure Driver::pointer(const Args& a) {
    const std::string& cmd = a[0];
    if (cmd == "release") {
        if (a.size() != 1) return fail("release takes no arguments");
        if (!finger_down_) return fail("no finger is down");
        engine_.input().touch_up(0);
        finger_down_ = false;
        frames(1);
        return std::nullopt;
    }
    double x = 0, y = 0;
    if (a.size() != 3 || !parse_double(a[1], x) || !parse_double(a[2], y) || !fits_float(x) ||
        !fits_float(y))
        return fail(cmd + " needs two numbers");
    if (cmd == "touch") {
        // A second touch lifts the old finger first and runs a frame, so the game sees the release
        // before the new press.
        if (finger_down_) engine_.input().touch_up(0), frames(1);
        finger_ = {static_cast<float>(x), static_cast<float>(y)};
        engine_.input().touch_down(0, {finger_.x, finger_.y});
        finger_down_ = true;
    } else {
        if (!finger_down_) return fail("drag needs a finger down (touch X Y first)");
        // Moves add up in finger_, as the input wants a position and the script gives a distance:
        // touch 100 200, then drag 10 -5, moves the finger to 110 195.
        finger_.x += static_cast<float>(x);
        finger_.y += static_cast<float>(y);
        engine_.input().touch_move(0, {finger_.x, finger_.y});
    }
    frames(1);
    return std::nullopt;
}

// The script names the type because expect_key later compares by the type it finds stored. A value
// that does not fit its type is refused before the store is touched.
Failure Driver::set_key(const Args& a) {
    if (a.size() != 4) return fail("set needs KEY int|float|string VALUE");
    SaveStore& s = engine_.store();
    if (a[2] == "int") {
        long long v = 0;
        if (!parse_int(a[3], v) || !fits_int(v))
            return fail("not a whole number of the int range: " + a[3]);
        s.SetInt(a[1], static_cast<int>(v));
    } else if (a[2] == "float") {
        double v = 0;
        if (!parse_double(a[3], v) || !fits_float(v))
            return fail("not a number of the float range: " + a[3]);
        s.SetFloat(a[1], static_cast<float>(v));
    } else if (a[2] == "string") {
        s.SetString(a[1], a[3]);
    } else {
        return fail("the type must be int, float or string, not " + a[2]);
    }
    return std::nullopt;
}

std::string Driver::key_text(const std::string& key) const {
    const SaveStore::Value* v = engine_.store().Find(key);
    return v ? value_text(*v) : "missing";
}

Failure Driver::expect_key(const Args& a) {
    if (a.size() < 4) return fail("expect key KEY == VALUE | expect key KEY missing");
    const SaveStore::Value* v = engine_.store().Find(a[2]);
    if (a.size() == 4 && a[3] == "missing") {
        if (v) return fail("found " + value_text(*v));
        return std::nullopt;
    }
    if (a.size() != 5 || a[3] != "==") return fail("expect key KEY == VALUE");
    if (!v) return fail("the key is missing");
    bool same = false;
    if (auto* i = std::get_if<int>(v)) {
        long long want = 0;
        same = parse_int(a[4], want) && want == *i;
    } else if (auto* f = std::get_if<float>(v)) {
        double want = 0;
        same = parse_double(a[4], want) && same_float(*f, want);
    } else {
        same = std::get<std::string>(*v) == a[4];
    }
    if (!same) return fail("found " + value_text(*v));
    return std::nullopt;
}

std::optional<std::string> Driver::field_value(const std::string& path, std::string& error,
                                               bool write, const std::string& value) {
    // Splits from the right, so an object's name may hold dots itself: "Room.1.Door.speed" is the
    // object Room.1, the behaviour Door and the field speed.
    const size_t last = path.rfind('.');
    const size_t middle = last == std::string::npos ? last : path.rfind('.', last - 1);
    if (last == std::string::npos || middle == std::string::npos) {
        error = "a field is written OBJECT.Behaviour.field";
        return std::nullopt;
    }
    const std::string object_name = path.substr(0, middle);
    const std::string type = path.substr(middle + 1, last - middle - 1);
    const std::string field = path.substr(last + 1);
    GameObject* o = find_object(object_name);
    if (!o) {
        error = "there is no object named " + object_name;
        return std::nullopt;
    }
    // The first behaviour of the named type settles the result, even when it lacks the field;
    // later ones of the same type are not tried.
    for (auto* b : o->behaviours()) {
        if (type != b->type_name()) continue;
        FieldList fields;
        b->describe(fields);
        const auto* e = fields.find(field);
        if (!e) {
            error = type + " has no listed field " + field;
            return std::nullopt;
        }
        if (write && !FieldList::parse_into(e->ref, value)) {
            error = "cannot write " + value + " into " + field;
            return std::nullopt;
        }
        // Formatted after any write, so the text shows what the field now holds and not what was
        // asked for.
        return FieldList::format(e->ref);
    }
    error = object_name + " has no " + type;
    return std::nullopt;
}

Failure Driver::expect_field(const Args& a) {
    if (a.size() != 5 || a[3] != "==") return fail("expect field OBJECT.Behaviour.field == VALUE");
    std::string error;
    // This call also proves that the path splits and that the object, behaviour and field exist;
    // the code below repeats the lookup without those tests and relies on it.
    auto now = field_value(a[2], error);
    if (!now) return error;
    // Compare through the field itself, so numbers compare as numbers.
    const size_t last = a[2].rfind('.');
    const size_t middle = a[2].rfind('.', last - 1);
    GameObject* o = find_object(a[2].substr(0, middle));
    for (auto* b : o->behaviours()) {
        if (a[2].substr(middle + 1, last - middle - 1) != b->type_name()) continue;
        FieldList fields;
        b->describe(fields);
        if (FieldList::equals(fields.find(a[2].substr(last + 1))->ref, a[4])) return std::nullopt;
    }
    return fail("found " + *now);
}

Failure Driver::expect_scene(const Args& a) {
    long long n = 0;
    if (a.size() != 3 || !parse_int(a[2], n)) return fail("expect scene needs a number");
    if (engine_.active_scene_index() != n)
        return fail("found scene " + std::to_string(engine_.active_scene_index()));
    return std::nullopt;
}

Failure Driver::expect_active(const Args& a) {
    if (a.size() != 4 || (a[3] != "true" && a[3] != "false"))
        return fail("expect active OBJECT true|false");
    GameObject* o = find_object(a[2]);
    if (!o) return fail("there is no object named " + a[2]);
    // Reads the state in the hierarchy, not the value last given to SetActive.
    const bool active = o->active_in_hierarchy();
    if (active != (a[3] == "true"))
        return fail(std::string("found ") + (active ? "true" : "false"));
    return std::nullopt;
}

// The text must match exactly, and one with spaces must be quoted: unquoted words become separate
// tokens and fail the size check.
Failure Driver::expect_text(const Args& a) {
    if (a.size() != 4) return fail("expect text OBJECT \"TEXT\"");
    GameObject* o = find_object(a[2]);
    if (!o) return fail("there is no object named " + a[2]);
    const Text* t = o->get<Text>();
    if (!t) return fail(a[2] + " has no text");
    if (t->text != a[3]) return fail("found " + quoted(t->text));
    return std::nullopt;
}

Failure Driver::expect_log(const Args& a) {
    if (a.size() != 3) return fail("expect log \"TEXT\"");
    if (!engine_.log().has_message(a[2])) return fail("no log line is " + quoted(a[2]));
    return std::nullopt;
}

Failure Driver::print(const Args& a) {
    if (a.size() != 3)
        return fail("print key KEY | print field OBJECT.Behaviour.field | print position OBJECT");
    // A missing key still prints, as "missing", and passes; a field or an object that cannot be
    // found fails the command.
    if (a[1] == "key") {
        out_ << a[2] << " = " << key_text(a[2]) << "\n";
        return std::nullopt;
    }
    if (a[1] == "field") {
        std::string error;
        auto v = field_value(a[2], error);
        if (!v) return error;
        out_ << a[2] << " = " << *v << "\n";
        return std::nullopt;
    }
    if (a[1] == "position") {
        GameObject* o = find_object(a[2]);
        if (!o) return fail("there is no object named " + a[2]);
        const Vec3 p = o->position();
        out_ << a[2] << " = (" << p.x << ", " << p.y << ", " << p.z << ")\n";
        return std::nullopt;
    }
    return fail("print key KEY | print field OBJECT.Behaviour.field | print position OBJECT");
}

Failure Driver::list(const Args& a) {
    if (a.size() != 2 || (a[1] != "buttons" && a[1] != "texts")) return fail("list buttons|texts");
    // Follows the interface's drawing order, so the lines come out in that order and not sorted by
    // name. Buttons that cannot be pressed are listed with a note, while empty texts are left out.
    for (GameObject* o : engine_.ui().drawing_order(engine_.scene())) {
        if (a[1] == "buttons") {
            if (auto* b = o->get<Button>()) {
                out_ << "  " << o->name << (b->interactable ? "" : " (not interactable)") << "\n";
            }
        } else if (auto* t = o->get<Text>(); t && !t->text.empty()) {
            out_ << "  " << o->name << ": " << quoted(t->text) << "\n";
        }
    }
    return std::nullopt;
}

}  // namespace hh
