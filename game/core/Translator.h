#pragma once

#include <array>
#include <string>
#include <vector>

namespace hh {

class Engine;
class TranslatableText;

// The two-language text table and the labels that show it. The current language and the
// registered labels are shared by every scene for the life of the game.
class Translator {
  public:
    static constexpr int kLanguages = 2;  // 0 English, 1 Russian
    static constexpr int kTexts = 69;
    using Table = std::array<std::array<const char*, kTexts>, kLanguages>;
    static const Table LineText;

    // What lives across scene loads.
    struct State {
        int LaungageId = 0;
        std::vector<TranslatableText*> listId;
    };
    static State& state(Engine& engine);

    // A text of the fixed table (0 to kTexts - 1) or of our addendum (Addendum_texts.h) in the
    // current language.
    static std::string GetText(Engine& engine, int textKey);
    // An id outside the table (a hand-edited store) selects the device's language instead.
    static void SelectLanguage(Engine& engine, int id);
    static bool Is_language(int id) { return id >= 0 && id < kLanguages; }
    // The language the store holds, or the device's (as a first launch chooses it) when the
    // store holds none of ours; a bad value in the store is replaced.
    static int Saved_language(Engine& engine);
    static void UpdateTexts(Engine& engine);
    static void Add(Engine& engine, TranslatableText* idtext);
    static void Delete(Engine& engine, TranslatableText* idtext);
};

}  // namespace hh
