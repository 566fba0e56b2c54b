#include "app/driver.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/quit_signals.h"
#include "engine/core/engine.h"

namespace hh {

namespace {

using Failure = std::optional<std::string>;

Failure fail(const std::string& what) {
    return what;
}

bool parse_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

bool parse_int(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0';
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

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

std::string Driver::help_text() {
    return "Commands (one a line, # starts a comment):\n"
           "  wait SECONDS | frames N\n"
           "  tap OBJECT | key NAME | touch X Y | drag DX DY | release\n"
           "  set KEY int|float|string VALUE | set active OBJECT true|false\n"
           "  expect key KEY == VALUE | expect key KEY missing | expect scene N\n"
           "  expect active OBJECT true|false | expect text OBJECT \"TEXT\"\n"
           "  expect field OBJECT.Behaviour.field == VALUE | expect log \"TEXT\"\n"
           "  approach OBJECT | prompt OBJECT\n"
           "  joystick H V | look DX DY | teleport X Y Z\n"
           "  expect near OBJECT X Y Z TOLERANCE\n"
           "  expect prompt OBJECT true|false | expect inventory NAME...\n"
           "  print key KEY | print field OBJECT.Behaviour.field\n"
           "  list buttons | list texts | help | quit\n";
}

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
    for (int i = 0; i < n && !poll_quit_signal(engine_) && !engine_.device().quit_requested();
         ++i) {
        hold_joystick();  // the stick stays held across frames and scene loads
        engine_.tick(kFrameSeconds);
    }
}

int Driver::run(std::istream& in, const std::string& source, bool interactive) {
    std::string line;
    int number = 0;
    if (interactive) out_ << "> " << std::flush;
    while (std::getline(in, line)) {
        ++number;
        std::string error;
        const auto tokens = tokenize(line, error);
        if (!tokens.empty() && (tokens[0] == "quit" || tokens[0] == "exit")) break;
        if (Failure f = execute(line)) {
            out_ << source << ":" << number << ": " << line << "\n  " << *f << "\n";
            if (!interactive) return 1;
        }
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
    if (!error.empty()) return error;
    if (a.empty()) return std::nullopt;
    const std::string& cmd = a[0];
    if (cmd == "wait" && a.size() == 2) {
        double s = 0;
        if (!parse_double(a[1], s) || s < 0) return fail("wait needs seconds, not " + a[1]);
        frames(static_cast<int>(std::ceil(s / kFrameSeconds - 1e-6)));
        return std::nullopt;
    }
    if (cmd == "frames" && a.size() == 2) {
        long long n = 0;
        if (!parse_int(a[1], n) || n < 0) return fail("frames needs a count, not " + a[1]);
        frames(static_cast<int>(n));
        return std::nullopt;
    }
    if (cmd == "tap") return tap(a);
    if (cmd == "key") return key(a);
    if (cmd == "touch" || cmd == "drag" || cmd == "release") return pointer(a);
    if (cmd == "set" && a.size() == 4 && a[1] == "active") {
        GameObject* o = find_object(a[2]);
        if (!o) return fail("there is no object named " + a[2]);
        if (a[3] != "true" && a[3] != "false") return fail("set active OBJECT true|false");
        o->SetActive(a[3] == "true");
        return std::nullopt;
    }
    if (cmd == "set") return set_key(a);
    if (cmd == "expect") return expect(a);
    if (cmd == "print") return print(a);
    if (cmd == "list") return list(a);
    if (cmd == "approach") return approach(a);
    if (cmd == "joystick") return joystick(a);
    if (cmd == "look") return look(a);
    if (cmd == "teleport") return teleport(a);
    if (cmd == "prompt") return prompt(a);
    if (cmd == "help") {
        out_ << help_text();
        return std::nullopt;
    }
    return fail("unknown command or wrong arguments; " + help_text());
}

GameObject* Driver::find_object(const std::string& name) const {
    Scene& scene = engine_.scene();
    if (GameObject* active = scene.find(name)) return active;
    return scene.find_any(name);
}

Failure Driver::tap(const Args& a) {
    if (a.size() != 2) return fail("tap needs one object name");
    Button* b = engine_.ui().find_button(engine_.scene(), a[1]);
    if (!b) {
        GameObject* o = engine_.scene().find_any(a[1]);
        if (!o) return fail("there is no object named " + a[1]);
        if (!o->get<Button>()) return fail(a[1] + " is not a button");
        return fail("button " + a[1] + " is hidden");
    }
    if (!b->interactable) return fail("button " + a[1] + " is not interactable");
    engine_.ui().queue_click(*b);
    frames(1);
    return std::nullopt;
}

Failure Driver::key(const Args& a) {
    if (a.size() != 2) return fail("key needs one key name");
    auto k = key_from_name(a[1]);
    if (!k) return fail("unknown key " + a[1]);
    engine_.input().key_tap(*k);
    frames(1);
    return std::nullopt;
}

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
    if (a.size() != 3 || !parse_double(a[1], x) || !parse_double(a[2], y))
        return fail(cmd + " needs two numbers");
    if (cmd == "touch") {
        if (finger_down_) engine_.input().touch_up(0), frames(1);
        finger_ = {static_cast<float>(x), static_cast<float>(y)};
        engine_.input().touch_down(0, {finger_.x, finger_.y});
        finger_down_ = true;
    } else {
        if (!finger_down_) return fail("drag needs a finger down (touch X Y first)");
        finger_.x += static_cast<float>(x);
        finger_.y += static_cast<float>(y);
        engine_.input().touch_move(0, {finger_.x, finger_.y});
    }
    frames(1);
    return std::nullopt;
}

Failure Driver::set_key(const Args& a) {
    if (a.size() != 4) return fail("set needs KEY int|float|string VALUE");
    SaveStore& s = engine_.store();
    if (a[2] == "int") {
        long long v = 0;
        if (!parse_int(a[3], v)) return fail("not a whole number: " + a[3]);
        s.SetInt(a[1], static_cast<int>(v));
    } else if (a[2] == "float") {
        double v = 0;
        if (!parse_double(a[3], v)) return fail("not a number: " + a[3]);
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
        same = parse_double(a[4], want) && std::abs(want - *f) <= 1e-4;
    } else {
        same = std::get<std::string>(*v) == a[4];
    }
    if (!same) return fail("found " + value_text(*v));
    return std::nullopt;
}

std::optional<std::string> Driver::field_value(const std::string& path, std::string& error,
                                               bool write, const std::string& value) {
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
        return FieldList::format(e->ref);
    }
    error = object_name + " has no " + type;
    return std::nullopt;
}

Failure Driver::expect_field(const Args& a) {
    if (a.size() != 5 || a[3] != "==") return fail("expect field OBJECT.Behaviour.field == VALUE");
    std::string error;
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

Failure Driver::expect(const Args& a) {
    // An empty inventory is "expect inventory" with no names.
    if (a.size() >= 2 && a[1] == "inventory") return expect_inventory(a);
    if (a.size() < 3) return fail("expect what? " + help_text());
    const std::string& what = a[1];
    if (what == "prompt") return expect_prompt(a);
    if (what == "near") return expect_near(a);
    if (what == "key") return expect_key(a);
    if (what == "field") return expect_field(a);
    if (what == "scene" && a.size() == 3) {
        long long n = 0;
        if (!parse_int(a[2], n)) return fail("expect scene needs a number");
        if (engine_.active_scene_index() != n)
            return fail("found scene " + std::to_string(engine_.active_scene_index()));
        return std::nullopt;
    }
    if (what == "active" && a.size() == 4) {
        if (a[3] != "true" && a[3] != "false") return fail("expect active OBJECT true|false");
        GameObject* o = find_object(a[2]);
        if (!o) return fail("there is no object named " + a[2]);
        const bool active = o->active_in_hierarchy();
        if (active != (a[3] == "true"))
            return fail(std::string("found ") + (active ? "true" : "false"));
        return std::nullopt;
    }
    if (what == "text" && a.size() == 4) {
        GameObject* o = find_object(a[2]);
        if (!o) return fail("there is no object named " + a[2]);
        const Text* t = o->get<Text>();
        if (!t) return fail(a[2] + " has no text");
        if (t->text != a[3]) return fail("found " + quoted(t->text));
        return std::nullopt;
    }
    if (what == "log" && a.size() == 3) {
        if (!engine_.log().has_message(a[2])) return fail("no log line is " + quoted(a[2]));
        return std::nullopt;
    }
    return fail("unknown check; " + help_text());
}

Failure Driver::print(const Args& a) {
    if (a.size() != 3) return fail("print key KEY | print field OBJECT.Behaviour.field");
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
    return fail("print key KEY | print field OBJECT.Behaviour.field");
}

Failure Driver::list(const Args& a) {
    if (a.size() != 2 || (a[1] != "buttons" && a[1] != "texts")) return fail("list buttons|texts");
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
