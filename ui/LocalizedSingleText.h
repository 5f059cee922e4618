#pragma once
// LocalizedSingleText: binds the UI text on its own object to a localization
// key. At its first frame it shows the key's text from LocalizationManager,
// with every "<br>" turned into a line break and, if ToUpper is set, in
// capitals.
#include <string>

#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// A scene text filled from the language dictionary (see the header comment).
class LocalizedSingleText : public KavroBehaviour {
public:
    // Scene data: the dictionary key.
    std::string Key;
    // Scene data: show the text in capitals (following the current language).
    bool ToUpper = false;

    void Start() override;

    // The text as shown for a dictionary text: "<br>" replaced by '\n', then
    // upper-cased when asked (for the language with this short code).
    static std::string Prepare(const std::string& text, bool toUpper, const std::string& shortLanguage);
};

}  // namespace Kavro::Framework
