// The automation verb "text PATH": writes what the interface object at PATH
// (names from a scene root down, as for expect-active) shows to the trace,
//   {"type":"text","path":"Canvas/Zoom/Value","text":"150%","active":"1"}
// with "fill" (0..1) when the object has an Image, so that scripted runs can
// read labels, captions and gauges. Fails the script when there is no such
// object or it has neither a Text nor an Image.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/automation/ObjectPath.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

struct TextVerbRegistrar {
    TextVerbRegistrar() {
        ScriptRunner::RegisterCommand("text", 1, [](const std::vector<std::string>& args, std::string& failure) {
            GameObject* go = FindAtPath(args[0]);
            if (!go) {
                failure = "no object at " + args[0];
                return false;
            }
            const Text* text = go->GetComponent<Text>();
            const Image* image = go->GetComponent<Image>();
            if (!text && !image) {
                failure = args[0] + " has no Text or Image";
                return false;
            }
            std::vector<std::pair<std::string, std::string>> fields = {{"path", args[0]}};
            if (text) fields.emplace_back("text", text->text);
            if (image) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(image->GetFillAmount()));
                fields.emplace_back("fill", buf);
            }
            fields.emplace_back("active", go->IsActiveInHierarchy() ? "1" : "0");
            Trace::Emit("text", fields);
            return true;
        });
    }
};

const TextVerbRegistrar g_textVerb;

}  // namespace

}  // namespace Engine
