#pragma once
// GameManager: application-wide flags that outlive scenes.
#include "framework/Singleton.h"

namespace Kavro::Framework {

// Persistent flags of the run, reached through GameManager::Instance().
class GameManager : public Singleton<GameManager> {
public:
    // Records that the main scene has shown its intro once in this run.
    void MainLoaded() { FirstLoadOfMain = true; }
    // True once the main scene has already been shown in this run.
    bool HasMainLoaded() const { return FirstLoadOfMain; }

private:
    bool FirstLoadOfMain = false;
};

}  // namespace Kavro::Framework
