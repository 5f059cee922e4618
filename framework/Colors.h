#pragma once
// Colors: the named colours of the log and text rich-text markup.
#include <array>

namespace Kavro::Framework {

// Named rich-text colours; the numeric values are fixed.
enum class Colors {
    aqua = 0,
    black = 1,
    blue = 2,
    brown = 3,
    cyan = 4,
    darkblue = 5,
    fuchsia = 6,
    green = 7,
    grey = 8,
    lightblue = 9,
    lime = 10,
    magenta = 11,
    maroon = 12,
    navy = 13,
    olive = 14,
    purple = 15,
    red = 16,
    silver = 17,
    teal = 18,
    white = 19,
    yellow = 20,
};

// The markup name of a colour ("aqua", "black", ...); "" for a value outside
// the enumeration.
inline const char* ColorName(Colors color) {
    static constexpr std::array<const char*, 21> kNames = {
        "aqua",   "black",  "blue",   "brown", "cyan",   "darkblue", "fuchsia", "green", "grey", "lightblue", "lime",
        "magenta", "maroon", "navy", "olive", "purple", "red",      "silver",  "teal",  "white", "yellow"};
    auto i = static_cast<int>(color);
    return (i >= 0 && i < static_cast<int>(kNames.size())) ? kNames[static_cast<size_t>(i)] : "";
}

}  // namespace Kavro::Framework
