#pragma once
// MTSlot: one contact slot as the native multi-touch library reports it.
#include <cstdint>
#include <string>

namespace Kavro::Framework {

// Native record: four int32 in this order, laid out sequentially (16 bytes).
// A free slot has slot or track_id equal to -1. Coordinates are the panel's.
struct MTSlot {
    int32_t current_x = 0;
    int32_t current_y = 0;
    int32_t slot = -1;
    int32_t track_id = -1;

    bool samePosition(const MTSlot& other) const { return current_x == other.current_x && current_y == other.current_y; }
    // "Slot " + slot + " ID=" + track id + " X=" + x + " Y=" + y.
    std::string ToString() const {
        return "Slot " + std::to_string(slot) + " ID=" + std::to_string(track_id) + " X=" + std::to_string(current_x) +
               " Y=" + std::to_string(current_y);
    }
};
static_assert(sizeof(MTSlot) == 16, "MTSlot must match the native layout");

}  // namespace Kavro::Framework
