#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Text;

// A label that shows text TEXTID of the table in the current language.
class TranslatableText : public Behaviour {
    HH_BEHAVIOUR(TranslatableText)
  public:
    int textID = 0;
    Text* UIText = nullptr;

    void describe(FieldList& f) override { f("textID", textID); }
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace hh
