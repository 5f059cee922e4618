#pragma once
// ContentValidator: checks every scene (.scene) and template (.prefab) of a
// content folder without running anything: invalid JSON, unknown component
// types, unknown fields, bad values, dangling references, missing templates
// and missing or unreadable resources. It builds each file as asset objects
// with the same loader the game uses and destroys them again: components are
// constructed but never woken (no hooks run), and no resource is decoded.
#include <string>
#include <vector>

#include "engine/scene/ContentFinding.h"

namespace Engine {

// Static entry points; main thread only (builds asset objects in the World).
class ContentValidator {
public:
    // Every .scene and .prefab file below contentDir (the folder holding
    // scenes/ and resources/), in path order. File names in the findings are
    // relative to contentDir.
    static std::vector<ContentFinding> ValidateAll(const std::string& contentDir);
    // One file (a .scene or .prefab path), resources looked up in contentDir.
    static std::vector<ContentFinding> ValidateFile(const std::string& file, const std::string& contentDir);
};

}  // namespace Engine
