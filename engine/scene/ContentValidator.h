#pragma once
// ContentValidator: checks every scene (.scene) and template (.prefab) of a
// content folder without running anything: invalid JSON, unknown component
// types, unknown fields, bad values, dangling references, missing templates
// and missing or unreadable resources. It builds each file as asset objects
// with the same loader the game uses and destroys them again: components are
// constructed but never woken (no hooks run), and no resource is decoded.
// Data files of other kinds are checked by the modules that read them: each
// registers a check for its file extension.
#include <functional>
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
    // A check for every file below resources/ whose name ends with
    // `extension` (".asset"): given the resources folder (ending with '/')
    // and the file's path below it, it answers one line per problem.
    using FileCheck = std::function<std::vector<std::string>(const std::string& resourcesRoot, const std::string& file)>;
    static void RegisterFileCheck(const std::string& extension, FileCheck check);
};

}  // namespace Engine
