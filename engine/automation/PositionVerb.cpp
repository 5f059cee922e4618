// The automation verb "position NAME": writes the world position of the first
// active object named NAME to the trace,
//   {"type":"position","name":"Strip","x":"-3.25","y":"0","z":"0","scale":"1"}
// (scale: the object's local scale along x)
// so that scripted runs can check where things moved. Fails the script when
// no active object has that name.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    return buf;
}

struct PositionVerbRegistrar {
    PositionVerbRegistrar() {
        ScriptRunner::RegisterCommand("position", 1, [](const std::vector<std::string>& args, std::string& failure) {
            GameObject* go = GameObject::Find(args[0]);
            if (!go) {
                failure = "no active object named " + args[0];
                return false;
            }
            const Vec3 p = go->GetTransform()->GetPosition();
            Trace::Emit("position", {{"name", args[0]}, {"x", Number(p.x)}, {"y", Number(p.y)}, {"z", Number(p.z)},
                                        {"scale", Number(go->GetTransform()->GetLocalScale().x)}});
            return true;
        });
    }
};

const PositionVerbRegistrar g_positionVerb;

}  // namespace

}  // namespace Engine
