#include "game/core/TranslatableText.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/core/Translator.h"

namespace hh {

void TranslatableText::Awake() {
    UIText = object().get<Text>();
    Translator::Add(engine(), this);
}

// Every label is rewritten, not just this one: that is how a label shown after a language
// switch catches up.
void TranslatableText::OnEnable() {
    Translator::UpdateTexts(engine());
}

void TranslatableText::OnDestroy() {
    Translator::Delete(engine(), this);
}

}  // namespace hh
