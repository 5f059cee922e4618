/*
 * Builds markup by plain concatenation, so calls can be nested; the message is not escaped, and
 * tags already in it stay active.
 */
#include "framework/HelperStringFormat.h"

namespace Kavro::Framework {

std::string HelperStringFormat::Colored(const std::string& message, Colors color) {
    // The explicit std::string selects the colour-code overload, with the markup name as the code.
    return Colored(message, std::string(ColorName(color)));
}

std::string HelperStringFormat::Colored(const std::string& message, const std::string& colorCode) {
    return "<color=" + colorCode + ">" + message + "</color>";
}

std::string HelperStringFormat::Sized(const std::string& message, int size) {
    return "<size=" + std::to_string(size) + ">" + message + "</size>";
}

std::string HelperStringFormat::Bold(const std::string& message) { return "<b>" + message + "</b>"; }

std::string HelperStringFormat::Italics(const std::string& message) { return "<i>" + message + "</i>"; }

}  // namespace Kavro::Framework
