#pragma once
// PanelWait: a waiting notice (a text and a turning picture) without
// buttons; its owner hides it.
#include <memory>
#include <string>

#include "ui/PanelBase.h"

namespace Engine {
struct Sprite;
}

namespace Kavro::Framework {

// The waiting panel ("PanelPrefabs/PanelWait"; child "Text" with the image
// "Animation" below it).
class PanelWait : public PanelBase {
public:
    static constexpr const char* TEXT = "Text";
    static constexpr const char* ANIMATION = "Animation";

    PanelWait() = default;

    void Awake() override;
    // Writes the child "Text"; when `sprite` is given it becomes the picture
    // of the child "Animation" of "Text" (else the template's stays).
    void SetContent(const std::string& text, std::shared_ptr<Engine::Sprite> sprite);
    std::string GetText() const;
};

}  // namespace Kavro::Framework
