#pragma once
// LocalizedSingleSprite: shows the picture made for the current language. At
// its first frame it takes the first element of localizedImages whose
// language equals LocalizationManager::getShortLanguage() and puts its image
// on the object's sprite renderer, or, without one, on its UI image. When no
// element matches, the image is left as it is.
#include <memory>
#include <string>
#include <vector>

#include "framework/KavroBehaviour.h"

namespace Engine {
struct Sprite;
}

namespace Kavro::Framework {

// A per-language picture (see the header comment).
class LocalizedSingleSprite : public KavroBehaviour {
public:
    // One picture and the short language code it is for. In scene data:
    // {"localizedImage": "Path/To/Sprite", "language": "it"}.
    struct LclzSpriteElement {
        std::shared_ptr<Engine::Sprite> localizedImage;  // shared with the resource cache
        std::string language;
        bool operator==(const LclzSpriteElement&) const = default;
    };

    // Scene data: the pictures, in order of preference.
    std::vector<LclzSpriteElement> localizedImages;

    void Start() override;

    // The first element for `shortLanguage`, or null. Valid until the list
    // changes.
    const LclzSpriteElement* Find(const std::string& shortLanguage) const;
};

}  // namespace Kavro::Framework
