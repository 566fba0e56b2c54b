#include "game/core/Addendum_texts.h"

namespace hh {

// clang-format off
const std::array<std::array<const char*, Addendum_texts::kCount>, 2> Addendum_texts::Text = {{
    {{
        "Progress cannot be saved on this device: it will be lost when the game is closed.",
        "The saved game was damaged and could not be read, so a new one was started.",
    }},
    {{
        "Прогресс не удаётся сохранить на этом устройстве: он пропадёт, когда игра закроется.",
        "Сохранение было повреждено и не читается, поэтому начата новая игра.",
    }},
}};
// clang-format on

}  // namespace hh
