#pragma once
// BasePageController: the base of every scene's controller script. The first
// controller that wakes up starts the framework (it creates "InitManager",
// whose creation hook creates the managers); every controller's destruction,
// which happens when its scene is unloaded, tells the managers that a page is
// gone (the input manager then drops every touch registration, so no
// touchable of the old scene survives a scene change).
//
// Controllers wake before the other objects of their scene and start after
// them (CreationOrder / StartOrder), so that the managers exist when the
// scene's objects wake, and the events a controller posts in its first frame
// reach the objects that subscribe in theirs.
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// Scene-controller base (see the header comment).
class BasePageController : public KavroBehaviour {
public:
    // Order numbers of every controller's creation and first-frame hooks:
    // lower than any other component's, and higher.
    static constexpr int ControllerCreationOrder = -1000;
    static constexpr int ControllerStartOrder = 1000;
    // Name of the start-up object.
    static constexpr const char* InitManagerName = "InitManager";

    int CreationOrder() const override { return ControllerCreationOrder; }
    int StartOrder() const override { return ControllerStartOrder; }

    // Creates "InitManager" (and so the managers) when no InitManager exists
    // in the loaded scenes.
    void Awake() override;
    // Runs ManagerFactories::NotifyPageUnloaded (the input manager's reset).
    void OnDestroy() override;
};

}  // namespace Kavro::Framework
