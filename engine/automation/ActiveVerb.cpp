// The automation verb "expect-active PATH 0|1": the object at PATH (names from
// a scene root down, separated by "/", inactive objects included) is (1) or
// is not (0) active in the hierarchy; a missing object counts as not active.
// Fails the script otherwise, so that scripted runs can check what a scene
// shows or hides (a marker, a panel) without a picture.
#include <string>
#include <vector>

#include "engine/automation/ObjectPath.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

struct ActiveVerbRegistrar {
    ActiveVerbRegistrar() {
        ScriptRunner::AddVerb({"expect-active", 2,
                               [](const std::vector<std::string>& a) -> std::string {
                                   return a[1] == "0" || a[1] == "1" ? "" : "expected PATH 0|1";
                               },
                               [](ScriptRunner& run, const std::vector<std::string>& a) -> ScriptRunner::Step {
                                   GameObject* go = FindAtPath(a[0]);
                                   const bool active = go && go->IsActiveInHierarchy();
                                   if (active != (a[1] == "1"))
                                       run.Fail(a[0] + (a[1] == "1" ? " active" : " not active"),
                                                go ? (active ? "active" : "not active") : "no such object");
                                   return nullptr;
                               }});
    }
};

const ActiveVerbRegistrar g_activeVerb;

}  // namespace

}  // namespace Engine
