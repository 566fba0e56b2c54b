#pragma once

// Small helpers for laying out interfaces in code: canvases, panels, texts, translated labels
// and buttons named after the operation they call.

#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace hh::build {

struct Place {
    Vec2 anchor{0.5f, 0.5f};  // fraction of the parent
    Vec2 size{200, 80};       // reference pixels
    Vec2 offset{0, 0};
};

inline const Color kPanelColor{0.05f, 0.04f, 0.04f, 0.92f};
inline const Color kButtonColor{0.32f, 0.12f, 0.10f, 1.0f};
inline const Color kTextColor{0.92f, 0.88f, 0.80f, 1.0f};

GameObject& canvas(Scene& scene, const std::string& name, int sort_order = 0);
// A full-size coloured panel (covers its parent) or a placed one.
GameObject& panel(GameObject& parent, const std::string& name, Color color = kPanelColor);
GameObject& panel(GameObject& parent, const std::string& name, const Place& place,
                  Color color = kPanelColor);
// An empty placed rectangle for grouping.
GameObject& area(GameObject& parent, const std::string& name, const Place& place);
Text& text(GameObject& parent, const std::string& name, const std::string& content,
           const Place& place, float font_size = 40, Text::Align align = Text::Align::Center);
// A text whose words come from the text table and follow the language.
Text& label(GameObject& parent, const std::string& name, int text_id, const Place& place,
            float font_size = 40, Text::Align align = Text::Align::Center);
// A button object named NAME (the operation it calls), with its click.
Button& button(GameObject& parent, const std::string& name, const Place& place,
               std::function<void()> on_click, Color color = kButtonColor);
// The button's caption, filling it.
Text& caption(Button& button, int text_id, float font_size = 40);
Text& caption(Button& button, const std::string& content, float font_size = 40);

}  // namespace hh::build
