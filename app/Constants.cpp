/*
 * Checks the constant tables at compile time and converts between body codes and English names.
 */
#include "app/Constants.h"

#include <cstring>

namespace Lumivarra {

static_assert(Constants::SIZE_16_10 == 1.5f && Constants::SIZE_16_9 == 1.775f, "aspect ratios as single-precision floats");
static_assert(Constants::NAME_ARRAY_IT.size() == Constants::SCALE_ARRAY.size() &&
                  Constants::SCALE_ARRAY.size() == Constants::WEIGHT_ARRAY.size(),
              "one entry per body code");

const char* Constants::NameOfCode(int code) {
    // The range is tested before the cast, since -1 as size_t would be a huge index.
    if (code < 0 || code >= NUMBER_OF_BODIES) return "";
    return NAME_ARRAY[static_cast<size_t>(code)];
}

// Linear search for an exact, case-sensitive match; null gives CODE_EMPTY.
int Constants::CodeOfName(const char* name) {
    if (!name) return CODE_EMPTY;
    for (int code = 0; code < NUMBER_OF_BODIES; ++code)
        if (std::strcmp(NAME_ARRAY[static_cast<size_t>(code)], name) == 0) return code;
    return CODE_EMPTY;
}

}  // namespace Lumivarra
