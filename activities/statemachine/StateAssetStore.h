#pragma once
// StateAssetStore: reads the state machine's data assets. Each asset is one
// JSON file "<path>.asset" below the resources folder (comments allowed),
// named by its path without the extension:
//
//   {"type": "State",
//    "enterActions": ["Moon/Lander/ArmTimer"], "exitActions": [], "actions": [],
//    "transitions": [{"decision": "Moon/Lander/OnPress", "nextState": "Moon/Lander/On",
//                     "actions": ["Moon/Lander/Roar"]}]}
//   {"type": "actoinSetTimer", "timer": 2.5}              // seconds
//   {"type": "PlaySound", "clip": "Surface/Sounds/LemLoop"}
//   {"type": "TimerDetection"}
//   {"type": "EventDetection", "Trigger": "Moon/Lander/evSurfaceMoonLEM"}
//   {"type": "CustomEnum"}                                  // its file stem names an event
//
// Assets are shared and cached by path; states may refer to each other in
// cycles. A missing or malformed reference is logged once (when the asset is
// read) and left out; the rest of the asset still works. The content
// validator checks every ".asset" file of the content folder with Check.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace StatePattern {

class Action;
class Decision;
class State;

// Loader and checker of state-machine assets (see the header comment).
class StateAssetStore {
public:
    static std::shared_ptr<State> LoadState(const std::string& path);
    static std::shared_ptr<Action> LoadAction(const std::string& path);
    static std::shared_ptr<Decision> LoadDecision(const std::string& path);
    // The event name an EventDetection waits for: the CustomEnum's name.
    static std::string LoadEventName(const std::string& path);
    // Problems of one asset file `file` (below resourcesRoot, which ends
    // with '/'), one line each: unreadable JSON, unknown type, fields of the
    // wrong form, references to assets that are missing or of another kind,
    // a missing sound.
    static std::vector<std::string> Check(const std::string& resourcesRoot, const std::string& file);
};

}  // namespace StatePattern

namespace Engine {
// A driver's initial state in scene data: the state asset's path.
template <>
struct FieldCodec<std::shared_ptr<StatePattern::State>> {
    static bool Read(const Json& value, std::shared_ptr<StatePattern::State>& out, FieldContext& ctx);
    static std::string Expected() { return "a state asset path (\"Folder/Name\", its file \"Folder/Name.asset\") or null"; }
};
}  // namespace Engine
