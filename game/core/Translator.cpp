#include "game/core/Translator.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Addendum_texts.h"
#include "game/core/TranslatableText.h"
#include "game/core/save_keys.h"

namespace hh {

// Row 0 English, row 1 Russian; the column is the text id. Text 25 is unused.
// One text per line with its id reads better than a packed table.
// clang-format off
const Translator::Table Translator::LineText = {{
    {{
        "New game",  // 0
        "Continue",  // 1
        "Options",  // 2
        "Buy one more try.",  // 3
        "Exit",  // 4
        "Sound volume",  // 5
        "Music volume",  // 6
        "Closed!",  // 7
        "Camera sensitivity",  // 8
        "You must find the key to escape from the house.",  // 9
        "You have completed the preliminary alpha version. There are many more updates ahead with new content!",  // 10
        "You couldn't escape!",  // 11
        "Language",  // 12
        "Loading ...",  // 13
        "Previous save will be overwritten!",  // 14
        "Play",  // 15
        "Game saved",  // 16
        "Restart",  // 17
        "Need key",  // 18
        "Need to find coins.",  // 19
        "Ads is not ready.",  // 20
        "Not enough money.",  // 21
        "Watch ads to get another try.",  // 22
        "Start over.",  // 23
        "Coins:",  // 24
        "",  // 25
        "- Disable ads -",  // 26
        "You can turn off pop-up ads and not be distracted by anything.",  // 27
        "- Electro-neutralizer - ",  // 28
        "Allows you to instantly neutralize a blocking electric field.",  // 29
        "You need to buy an electro-neutralizer to speed up the unblocking.",  // 30
        "-Ghost-",  // 31
        "Feel free to explore the house. Nobody will notice you. There are no saves.",  // 32
        "-Normal-",  // 33
        "You may be seen or heard, be careful!",  // 34
        "-Extreme-",  // 35
        "Maximum challenge! This mode is not available at the moment.",  // 36
        "You used the key.",  // 37
        "-Water gun-",  // 38
        "Temporarily stops a grandfather or a robot.",  // 39
        "-Water capsule-",  // 40
        "Cartridges for a water pistol (for 3 shots).",  // 41
        "You need ammo!",  // 42
        "Not enough energy.",  // 43
        "Nano-battery needed.",  // 44
        "The nano-battery is not charged.",  // 45
        "Need to put out the fire.",  // 46
        "-Mesh cutter-.",  // 47
        "It can be used to get rid of the mesh.",  // 48
        "You need to buy an mesh cutter to speed up the unblocking.",  // 49
        "-Beans-",  // 50
        "Suitable for creating a gas cloud, temporarily neutralizing the grandfather.",  // 51
        "Start experiment",  // 52
        "Open",  // 53
        "-Adrenaline-",  // 54
        "Temporarily increases movement speed.",  // 55
        "Need adrenaline!",  // 56
        "You used adrenaline on a subject patient!",  // 57
        "You are crazy!",  // 58
        "You saved all test subjects and you get 100 coins!",  // 59
        "You saved one test subject and you get 50 coins!",  // 60
        "You didn't save anyone!",  // 61
        "Find a challenge Room to access it.",  // 62
        "You have found the challenge room! It is now available in the main menu.",  // 63
        "Complete the challenge and get your reward!",  // 64
        "Enter the challenge room (11 coins)",  // 65
        "Cancel",  // 66
        "-Challenge-",  // 67
        "Completed the challenge room and earned 130 Coins!",  // 68
    }},
    {{
        "Новая игра",  // 0
        "Продолжить",  // 1
        "Опции",  // 2
        "Купить ещё одну попытку.",  // 3
        "Выход",  // 4
        "Громкость звука",  // 5
        "Громкость музыки",  // 6
        "Закрыто!",  // 7
        "Чувствительность камеры",  // 8
        "Найди ключ, чтобы выбраться из дома.",  // 9
        "Вы прошли предварительную альфа-версию. Впереди ещё много обновлений с новым контентом!",  // 10
        "Вы не смогли сбежать!",  // 11
        "Язык",  // 12
        "Загрузка ...",  // 13
        "Предыдущее сохранение будет перезаписано!",  // 14
        "Играть",  // 15
        "Игра сохранена",  // 16
        "Перезагрузка",  // 17
        "Нужен ключ",  // 18
        "Нужно найти монеты.",  // 19
        "Реклама не готова.",  // 20
        "Не достаточно денег!",  // 21
        "Реклама за ещё одну попытку.",  // 22
        "Начать заново.",  // 23
        "Монеты:",  // 24
        "",  // 25
        "- Отключение рекламы -",  // 26
        "Вы можете отключить всплывающую рекламу и ни на что не отвлекаться.",  // 27
        "- Электро-нейтрализатор -",  // 28
        "Позволяет мгновенно нейтрализовать блокирующее электрическое поле.",  // 29
        "Для ускорения разблокировки необходимо купить электро-нейтрализатор.",  // 30
        "-Призрак-",  // 31
        "Смело исследуйте дом. Никто Вас не заметит. Сохранений нет.",  // 32
        "-Норма-",  // 33
        "Вас могут увидеть или услышать, будьте осторожны!",  // 34
        "-Экстрим-",  // 35
        "Максимальное испытание! В данный момент режим не доступен.",  // 36
        "Вы использовали ключ.",  // 37
        "-Водяной пистолет-",  // 38
        "Временно останавливает деда или робота.",  // 39
        "-Капсула с водой-",  // 40
        "Патроны для водяного пистолета на 3 выстрела.",  // 41
        "Нужны патроны!",  // 42
        "Не хватает энергии.",  // 43
        "Нужна нано-батарея.",  // 44
        "Нано-батарея не заряжена.",  // 45
        "Нужно потушить огонь.",  // 46
        "-Сеткорез-",  // 47
        "Освобождает от блокировки сеткой.",  // 48
        "Для ускорения разблокировки необходимо купить сеткорез.",  // 49
        "-Бобы-",  // 50
        "Подходит для создания газового облака, временно нейтрализующего деда.",  // 51
        "Начать эксперимент",  // 52
        "Открыть",  // 53
        "-Адреналин-",  // 54
        "Временно увеличивает скорость движения.",  // 55
        "Нужен адреналин!",  // 56
        "Вы использовали адреналин для подопытного!",  // 57
        "Ну ты и псих!",  // 58
        "Вы спасли всех подопытных и получаете 100 монет!",  // 59
        "Вы спасли одного подопытного и получаете 50 монет!",  // 60
        "Вы никого не спасли!",  // 61
        "Найдите комнату испытаний, чтобы открыть к ней доступ.",  // 62
        "Вы нашли комнату испрытаний! Теперь она доступна в главном меню.",  // 63
        "Пройдите испытание и получите награду!",  // 64
        "Войти в комнату испытаний (11 монет)",  // 65
        "Отмена",  // 66
        "-Испытание-",  // 67
        "Вы прошли комнату испытаний и получили 130 монет!",  // 68
    }},}};
// clang-format on

Translator::State& Translator::state(Engine& engine) {
    // Hands out a reference to the one shared State, so a write through it is seen by the next
    // caller. Until SelectLanguage runs, LaungageId is 0 and lookups give English.
    return engine.class_wide<State>();
}

std::string Translator::GetText(Engine& engine, int textKey) {
    const int row = state(engine).LaungageId;
    // The table has no fallback; a wrong id or row is a scene or store fault, not a reason
    // to crash, so it shows nothing and says so in the log.
    const bool in_table = textKey >= 0 && textKey < kTexts;
    if (row < 0 || row >= kLanguages || (!in_table && !Addendum_texts::Has(textKey))) {
        engine.log().error("No text number " + std::to_string(textKey) + " for language " +
                           std::to_string(row));
        return "";
    }
    const auto language = static_cast<size_t>(row);
    if (!in_table)
        return Addendum_texts::Text[language]
                                   [static_cast<size_t>(textKey - Addendum_texts::kFirst)];
    return LineText[language][static_cast<size_t>(textKey)];
}

// Reads the setting without applying it; the start menu passes the result to SelectLanguage. A
// good saved id is returned with the store untouched.
int Translator::Saved_language(Engine& engine) {
    SaveStore& store = engine.store();
    const SaveStore::Value* saved = store.Find(keys::Language);
    // get_if gives null when the key holds another type, such as a string, so that case is handled
    // like a missing key. A saved 2 is an int but fails Is_language, since only 0 and 1 are rows,
    // and also falls through to the device's language.
    const int* id = saved ? std::get_if<int>(saved) : nullptr;
    if (id && Is_language(*id)) return *id;
    const int device_language = engine.device().system_language();
    engine.log().warning("The saved language is not one of ours; using the device's, " +
                         std::to_string(device_language));
    // Replacing the value here lets the next read take the early return above. There is no Save
    // call, so flushing is left to the callers.
    store.SetInt(keys::Language, device_language);
    return device_language;
}

// Changes the language for this run and rewrites the labels at once. It does not touch the store:
// LanguageChange in the start menu writes the key itself before calling this.
void Translator::SelectLanguage(Engine& engine, int id) {
    if (!Is_language(id)) {
        engine.log().warning("There is no language " + std::to_string(id) + "; using the device's");
        id = engine.device().system_language();
    }
    // The row must be set before the labels are rewritten, because GetText reads it from the
    // state; the other way round they would get the old language again.
    state(engine).LaungageId = id;
    UpdateTexts(engine);
}

// Runs on a language switch and also whenever a TranslatableText is enabled, so it has to be
// harmless to repeat. It only overwrites each label's text from its id.
void Translator::UpdateTexts(Engine& engine) {
    // A label's text may register or unregister others; walk a copy.
    const auto labels = state(engine).listId;
    // A label whose object has no Text is skipped. One with a bad textID is blanked, and GetText
    // logs the error again on each pass.
    for (auto* label : labels)
        if (label->UIText) label->UIText->text = GetText(engine, label->textID);
}

// Keeps a plain pointer and takes no ownership, so the label must call Delete before it goes away,
// as TranslatableText does in OnDestroy. The text is not set here; it arrives with the next
// UpdateTexts. Duplicates are not filtered: a label added twice needs two Deletes.
void Translator::Add(Engine& engine, TranslatableText* idtext) {
    state(engine).listId.push_back(idtext);
}

void Translator::Delete(Engine& engine, TranslatableText* idtext) {
    auto& list = state(engine).listId;
    auto it = std::find(list.begin(), list.end(), idtext);
    // A label that was never registered is ignored, since find then returns end, which must not be
    // passed to erase. Only the first match is removed, and the others keep their order.
    if (it != list.end()) list.erase(it);
}

}  // namespace hh
