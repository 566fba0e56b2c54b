#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/ui/ui.h"
#include "game/core/Addendum_texts.h"
#include "game/core/TranslatableText.h"
#include "game/core/Translator.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::kFrame;
using testing::Logged;

// The text is left empty here; TranslatableText fills it from textID once the label is active.
Text& make_label(Scene& s, const std::string& name, int id, GameObject* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    Text& t = o.add<Text>();
    o.add<TranslatableText>().textID = id;
    return t;
}

TEST(Translator, TheTableHoldsBothLanguagesExactly) {
    EXPECT_STREQ(Translator::LineText[0][0], "New game");
    EXPECT_STREQ(Translator::LineText[1][0], "Новая игра");
    EXPECT_STREQ(Translator::LineText[0][28], "- Electro-neutralizer - ");  // keeps its blank
    EXPECT_STREQ(Translator::LineText[1][28], "- Электро-нейтрализатор -");
    EXPECT_STREQ(Translator::LineText[1][21], "Не достаточно денег!");
    EXPECT_STREQ(Translator::LineText[0][47], "-Mesh cutter-.");
    EXPECT_STREQ(Translator::LineText[0][68], "Completed the challenge room and earned 130 Coins!");
    EXPECT_STREQ(Translator::LineText[1][63],
                 "Вы нашли комнату испрытаний! Теперь она доступна в главном меню.");
    // Number 25 must be empty in both rows and no other may be, so this catches a missing text as
    // well as a filled gap.
    for (int row = 0; row < 2; ++row)
        for (int id = 0; id < Translator::kTexts; ++id)
            EXPECT_EQ(id == 25, std::string(Translator::LineText[row][id]).empty()) << id;
}

TEST(Translator, SwitchingRewritesEveryLabelIncludingHiddenOnes) {
    auto e = engine_with_scene([](Scene& s) {
        make_label(s, "Title", 0);
        GameObject& panel = s.create("Panel");
        make_label(s, "Panel_label", 12, &panel);
        // Switched off right after it is made, yet it must count as never active: labels do not
        // register while the builder is still running.
        make_label(s, "Never_shown", 13).object().SetActive(false);
    });
    Scene& s = e->scene();
    Text& title = *s.find("Title")->get<Text>();
    Text& inside = *s.find("Panel_label")->get<Text>();
    EXPECT_EQ(title.text, "New game");
    // Hiding the panel hides its label too, but the label has registered by now and must stay in
    // the list.
    s.find("Panel")->SetActive(false);
    Translator::SelectLanguage(*e, 1);
    EXPECT_EQ(title.text, "Новая игра");
    EXPECT_EQ(inside.text, "Язык");  // hidden now, registered since it was shown
    // A label that was never active has not registered; it catches up when enabled.
    Text& late = *s.find_any("Never_shown")->get<Text>();
    EXPECT_EQ(late.text, "");
    // No language is selected again here; enabling alone must fetch the text in the current one.
    late.object().SetActive(true);
    EXPECT_EQ(late.text, "Загрузка ...");
    EXPECT_EQ(Translator::GetText(*e, 9), "Найди ключ, чтобы выбраться из дома.");
}

TEST(Translator, LabelsLeaveTheListWithTheirSceneButTheLanguageStays) {
    auto e = engine_with_scene([](Scene& s) { make_label(s, "A", 1); });
    Translator::SelectLanguage(*e, 1);
    EXPECT_EQ(Translator::state(*e).listId.size(), 1u);
    e->scene().destroy(*e->scene().find("A"));
    // The list is checked after a tick, not straight after destroy().
    e->tick(kFrame);
    EXPECT_TRUE(Translator::state(*e).listId.empty());
    // Builds label A again; it must come up in Russian without another SelectLanguage(), as the
    // choice outlives the scene.
    e->load_scene_now(0);
    EXPECT_EQ(Translator::state(*e).LaungageId, 1);
    EXPECT_EQ(e->scene().find("A")->get<Text>()->text, "Продолжить");
}

// The last text is number 68, so 69 is the first beyond the table and -1 the first below it.
TEST(Translator, ATextIdOutsideTheTableShowsNothingAndIsLogged) {
    auto e = engine_with_scene([](Scene&) {});
    EXPECT_EQ(Translator::GetText(*e, 69), "");
    EXPECT_EQ(Translator::GetText(*e, -1), "");
    EXPECT_TRUE(Logged(e->log(), Log::Level::Error, "No text number 69 for language 0"));
}

// Our own texts are read like the table's, in the current language, and shown by a label.
TEST(Translator, AddendumTextsReadInBothLanguagesThroughTheSameLabels) {
    auto e = engine_with_scene(
        [](Scene& s) { make_label(s, "Notice", Addendum_texts::kDamagedStoreNotice); });
    for (int id = Addendum_texts::kFirst; id < Addendum_texts::kEnd; ++id) {
        const std::string english = Addendum_texts::In(0, id), russian = Addendum_texts::In(1, id);
        EXPECT_FALSE(english.empty()) << id;
        EXPECT_FALSE(russian.empty()) << id;
        EXPECT_NE(english, russian) << id;
        Translator::SelectLanguage(*e, 0);
        EXPECT_EQ(Translator::GetText(*e, id), english);
        Translator::SelectLanguage(*e, 1);
        EXPECT_EQ(Translator::GetText(*e, id), russian);
    }
    EXPECT_EQ(e->scene().find("Notice")->get<Text>()->text,
              "Сохранение было повреждено и не читается, поэтому начата новая игра.");
    // Between the two tables and past the addendum there is nothing.
    for (int id : {Translator::kTexts, Addendum_texts::kFirst - 1, int{Addendum_texts::kEnd}})
        EXPECT_EQ(Translator::GetText(*e, id), "") << id;
    EXPECT_TRUE(
        Logged(e->log(), Log::Level::Error,
               "No text number " + std::to_string(Addendum_texts::kEnd) + " for language 1"));
}

TEST(Translator, ALanguageOutsideTheTableSelectsTheDevicesLanguage) {
    auto e = engine_with_scene([](Scene& s) { make_label(s, "Title", 0); });
    const int device = e->device().system_language();
    for (int id : {5, -1, 2}) {
        // Starts from the other language, 1 when the device has 0 and 0 when it has 1, so the
        // fallback has to make a real change to pass.
        Translator::SelectLanguage(*e, 1 - device);
        Translator::SelectLanguage(*e, id);
        EXPECT_EQ(Translator::state(*e).LaungageId, device) << id;
        EXPECT_NE(e->scene().find("Title")->get<Text>()->text, "") << id;
    }
}

}  // namespace
}  // namespace hh
