#pragma once
// BackWithMenu: MenuHandler() (bound to a button in scene data) goes back one
// change along the scene manager's back stack.
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// A back button through the scene manager (see the header comment).
class BackWithMenu : public KavroBehaviour {
public:
    void MenuHandler();
};

}  // namespace Kavro::Framework
