#pragma once
// InfoInnerElement: a part of the inner-structure view. Show fills the first
// image (its bar) to 1, then fades in the first text, then posts
// evEndInfoTransition (the end of the inner view's appearance). Hide fades
// the text out at twice the speed while it also empties the bar, then
// empties what is left of the bar.
#include "app/InfoUIElement.h"

namespace Lumivarra {

// Bar-and-label element of the inner view (see the header comment).
class InfoInnerElement : public InfoUIElement {
public:
    Engine::Routine Show() override;
    Engine::Routine Hide() override;
};

}  // namespace Lumivarra
