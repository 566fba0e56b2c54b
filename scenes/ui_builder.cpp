#include "scenes/ui_builder.h"

#include "engine/ui/ui.h"
#include "game/core/TranslatableText.h"

namespace hh::build {

namespace {
void place_rect(GameObject& o, const Place& p) {
    o.add<RectTransform>().place(p.anchor, p.size, p.offset);
}
}  // namespace

GameObject& canvas(Scene& scene, const std::string& name, int sort_order) {
    GameObject& c = scene.create(name);
    c.layer = 5;  // UI
    // The canvas is a root object with no RectTransform; the helpers below take it as their
    // parent.
    c.add<Canvas>().sort_order = sort_order;
    return c;
}

GameObject& panel(GameObject& parent, const std::string& name, Color color) {
    GameObject& p = parent.scene().create(name, &parent);
    p.layer = 5;
    p.add<RectTransform>().stretch();
    p.add<Image>().color = color;
    return p;
}

GameObject& panel(GameObject& parent, const std::string& name, const Place& place, Color color) {
    GameObject& p = parent.scene().create(name, &parent);
    p.layer = 5;
    place_rect(p, place);
    p.add<Image>().color = color;
    return p;
}

GameObject& area(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& a = parent.scene().create(name, &parent);
    a.layer = 5;
    place_rect(a, place);
    return a;
}

Text& text(GameObject& parent, const std::string& name, const std::string& content,
           const Place& place, float font_size, Text::Align align) {
    GameObject& o = parent.scene().create(name, &parent);
    o.layer = 5;
    place_rect(o, place);
    Text& t = o.add<Text>();
    t.text = content;
    t.font_size = font_size;
    t.color = kTextColor;
    t.align = align;
    return t;
}

Text& label(GameObject& parent, const std::string& name, int text_id, const Place& place,
            float font_size, Text::Align align) {
    Text& t = text(parent, name, "", place, font_size, align);
    // The id sits on a component beside the Text, so code that sets the text directly competes
    // with the translation.
    t.object().add<TranslatableText>().textID = text_id;
    return t;
}

Button& button(GameObject& parent, const std::string& name, const Place& place,
               std::function<void()> on_click, Color color) {
    GameObject& o = parent.scene().create(name, &parent);
    o.layer = 5;
    place_rect(o, place);
    // The button's background is an Image on the same object, so callers can fetch it to change
    // the sprite, as the pistol's shot button does.
    o.add<Image>().color = color;
    Button& b = o.add<Button>();
    b.operation = name;
    // Whatever the click captures by reference must outlive the button.
    b.on_click = std::move(on_click);
    return b;
}

Text& caption(Button& b, int text_id, float font_size) {
    // The default Place is only a placeholder, since the stretch below fits the text to the button
    // whatever its size. The name derives from the button's: "BUTTON_Shot" gives
    // "BUTTON_Shot_text".
    Text& t = label(b.object(), b.object().name + "_text", text_id, {}, font_size);
    t.object().get<RectTransform>()->stretch(6);
    return t;
}

Text& caption(Button& b, const std::string& content, float font_size) {
    // Fixed wording with no TranslatableText, so it suits numbers and names rather than sentences
    // to translate.
    Text& t = text(b.object(), b.object().name + "_text", content, {}, font_size);
    t.object().get<RectTransform>()->stretch(6);
    return t;
}

}  // namespace hh::build
