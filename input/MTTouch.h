#pragma once
// MTTouch: one contact of the multi-touch panel reader, with its phase.
#include <cstdint>
#include <string>

#include "input/MTSlot.h"
#include "input/MyTouchPhase.h"

namespace Kavro::Framework {

// A contact tracked by MTLibrary across readings.
class MTTouch {
public:
    MyTouchPhase fase = MyTouchPhase::enBegan;
    bool updated = false;     // seen in the current reading
    MTSlot slot;
    int32_t frameDelay = 0;   // readings without motion, up to MTLibrary::FRAMEDELAY

    // The slot's text + " Fase:" + the phase name + "\n".
    std::string ToString() const { return slot.ToString() + " Fase:" + MyTouchPhaseName(fase) + "\n"; }
};

}  // namespace Kavro::Framework
