#pragma once
// InitManager: the start-up component. The first scene controller that wakes
// up adds it to a new object "InitManager"; its creation hook builds the
// framework log object, then creates the managers, in this fixed order and
// each only when no instance of its type exists in the loaded scenes, every
// one on a new object named after it:
//
//   "SceneManager"         Kavro::Framework::SceneManager
//   "SoundManager"         SoundManager
//   "UIManager"            UIManager
//   "LocalizationManager"  LocalizationManager (its entry also loads the language file)
//   "EventManager"         EventManager
//   "JsonManager"          JSONSerializer
//   "InputManager"         InputManager
//
// Each manager's own creation hook runs as it is added. The managers come
// from ManagerFactories: the framework registers its three here; the others
// register from their own layer, and a name with no entry is skipped without
// a log line (its layer is not part of this build). Finally the InitManager's
// object is marked to survive scene loads.
#include <memory>

#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

class DLog;

// The start-up component (see the header comment).
class InitManager : public KavroBehaviour {
public:
    InitManager();
    ~InitManager() override;

    void Awake() override;

    // The framework log object built at creation; valid while this lives.
    DLog* GetLog() const { return log_.get(); }

private:
    std::unique_ptr<DLog> log_;
};

}  // namespace Kavro::Framework
