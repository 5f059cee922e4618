#pragma once
// AuthoredAsset: the common root of the state machine's data assets (states,
// actions, decisions, event names). An asset is one JSON file
// "<path>.asset" under the resources folder, shared by every scene object
// that refers to it; its name is the file's stem.
#include <string>

namespace StatePattern {

// Base of every state-machine data asset (see the header comment).
class AuthoredAsset {
public:
    virtual ~AuthoredAsset() = default;
    // The asset's name (the file stem, e.g. "LanderOn").
    std::string name;
    // The resource path it was loaded from, without ".asset".
    std::string path;
};

}  // namespace StatePattern
