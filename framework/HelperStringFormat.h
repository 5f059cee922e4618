#pragma once
// HelperStringFormat: wraps text in the rich-text markup understood by the
// platform log and the text display (<color>, <size>, <b>, <i>).
#include <string>

#include "framework/Colors.h"

namespace Kavro::Framework {

// Static rich-text wrappers; each returns a new string.
class HelperStringFormat {
public:
    // "<color=NAME>message</color>" with the colour's markup name.
    static std::string Colored(const std::string& message, Colors color);
    // "<color=CODE>message</color>", CODE as given (a name or "#rrggbb").
    static std::string Colored(const std::string& message, const std::string& colorCode);
    // "<size=N>message</size>", N in the display's font size units.
    static std::string Sized(const std::string& message, int size);
    static std::string Bold(const std::string& message);
    static std::string Italics(const std::string& message);
};

}  // namespace Kavro::Framework
