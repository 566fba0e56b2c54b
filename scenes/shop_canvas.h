#pragma once

// Layout helpers shared by the shop canvas and the capture menu. Boxes are fractions of
// their parent, so every panel follows the screen's shape (phone portrait or landscape) and
// neighbouring boxes never overlap, whatever the language makes of the words inside them.

#include "engine/core/scene.h"
#include "engine/ui/ui.h"

namespace hh {

class ADS_and_IAP;

namespace shop_layout {

struct Box {
    float x0, y0, x1, y1;  // fractions of the parent, origin bottom-left
};

// Sets OBJECT's rectangle to BOX of its parent.
void fit(GameObject& object, const Box& box);

// The balance as a label and a number side by side in ROW (a box of PARENT): "Coins:" on the
// left half, right-aligned, the number on the right half, left-aligned.
Text& balance_row(GameObject& parent, const std::string& name, const Box& row, float font_size);

// The hint line and the loading cover go back on top of everything built on the canvas so far.
void raise_overlays(ADS_and_IAP& shop);

}  // namespace shop_layout
}  // namespace hh
