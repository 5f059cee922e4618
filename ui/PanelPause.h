#pragma once
// PanelPause: a panel that removes its whole copy at its first frame (a
// pause request shown by whoever pauses; it never stays on screen).
#include "ui/PanelBase.h"

namespace Kavro::Framework {

// The pause panel ("PanelPrefabs/PanelPause").
class PanelPause : public PanelBase {
public:
    PanelPause() = default;

    // Registration, then DestroyPanel().
    void Start() override;
};

}  // namespace Kavro::Framework
