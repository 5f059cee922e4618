#pragma once
// SceneStructure: one entry of a back stack of scene changes.
#include <string>
#include <utility>

namespace Kavro::Framework {

// The scene a change loaded and the one that was active when it was asked
// for. Both scene changers (SceneManager, PersistentCanvas) keep stacks of them.
struct SceneStructure {
    std::string CurrentScene;
    std::string PreviousScene;

    SceneStructure(std::string current, std::string previous)
        : CurrentScene(std::move(current)), PreviousScene(std::move(previous)) {}
    bool operator==(const SceneStructure&) const = default;
};

}  // namespace Kavro::Framework
