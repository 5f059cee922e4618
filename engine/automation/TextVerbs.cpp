// Automation verbs that find interface texts by what they say, as a child
// reads the screen:
//   expect-text TEXT        some shown text says TEXT
//   tap-text TEXT           a tap on the middle of the shown text that says TEXT
//   answer PROMPT => REPLY  remembers that REPLY is the text to tap while
//                           PROMPT is shown (a question and its right answer)
//   tap-answer              taps the remembered reply of the prompt on screen
// A text is shown when its object is active, the Text enabled, its colour
// (times the alpha of the canvas groups above it) at least half opaque and its
// middle on the screen. Texts compare with runs of white space as one space.
// tap-answer writes a trace line "answer" with the prompt and the reply.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

using Args = ScriptRunner::Args;
using Step = ScriptRunner::Step;

constexpr const char* kArrow = "=>";
constexpr const char* kAnswers = "answers";  // the runner memory of the answer verb

// Words joined by single spaces; the same for a text with any white space.
std::string Normalised(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}
std::string Joined(const Args& args, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

float GroupAlpha(const GameObject* go) {
    float alpha = 1.0f;
    for (const Transform* t = go->GetTransform(); t; t = t->GetParent())
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>())
            if (group->IsEnabled()) alpha *= group->GetAlpha();
    return alpha;
}

// The middle of a shown text saying `wanted` (normalised), in screen pixels
// from the top-left; false when no shown text says it.
bool FindShownText(const std::string& wanted, Vec2& screenTopLeft) {
    Canvas::UpdateLayouts();
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    for (Text* text : World::Get().FindObjectsOfType<Text>()) {
        if (!text->IsEnabled() || Normalised(text->GetText()) != wanted) continue;
        RectTransform* rt = text->GetRectTransform();
        if (!rt || text->GetColor().a * GroupAlpha(text->GetGameObject()) < 0.5f) continue;
        Vec3 c[4];
        rt->GetWorldCorners(c);
        const Vec2 middle = (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
        if (middle.x < 0 || middle.y < 0 || middle.x > width || middle.y > height) continue;
        screenTopLeft = Vec2(middle.x, height - middle.y);
        return true;
    }
    return false;
}

std::string NeedsText(const Args& a) { return a.empty() ? "expected a text" : ""; }

struct TextVerbsRegistrar {
    TextVerbsRegistrar() {
        ScriptRunner::AddVerb({"expect-text", -1, NeedsText, [](ScriptRunner& run, const Args& a) -> Step {
                                   const std::string wanted = Normalised(Joined(a, 0, a.size()));
                                   Vec2 at;
                                   if (!FindShownText(wanted, at)) run.Fail("a shown text \"" + wanted + "\"", "none");
                                   return nullptr;
                               }});
        ScriptRunner::AddVerb({"tap-text", -1, NeedsText, [](ScriptRunner& run, const Args& a) -> Step {
                                   const std::string wanted = Normalised(Joined(a, 0, a.size()));
                                   Vec2 at;
                                   if (FindShownText(wanted, at)) return ScriptRunner::Tap(at);
                                   run.Fail("a shown text \"" + wanted + "\"", "none");
                                   return nullptr;
                               }});
        ScriptRunner::AddVerb({"answer", -1,
                               [](const Args& a) -> std::string {
                                   const auto arrow = std::find(a.begin(), a.end(), kArrow);
                                   if (arrow == a.begin() || arrow == a.end() || arrow + 1 == a.end())
                                       return "expected PROMPT => REPLY";
                                   return "";
                               },
                               [](ScriptRunner& run, const Args& a) -> Step {
                                   const size_t arrow = static_cast<size_t>(std::find(a.begin(), a.end(), kArrow) - a.begin());
                                   run.Memory(kAnswers)[Normalised(Joined(a, 0, arrow))] =
                                       Normalised(Joined(a, arrow + 1, a.size()));
                                   return nullptr;
                               }});
        ScriptRunner::AddVerb({"tap-answer", 0, nullptr, [](ScriptRunner& run, const Args&) -> Step {
                                   Vec2 at;
                                   for (const auto& [prompt, reply] : run.Memory(kAnswers)) {
                                       if (!FindShownText(prompt, at)) continue;
                                       if (!FindShownText(reply, at)) {
                                           run.Fail("the reply \"" + reply + "\" shown with \"" + prompt + "\"", "none");
                                           return nullptr;
                                       }
                                       Trace::Emit("answer", {{"prompt", prompt}, {"reply", reply}});
                                       return ScriptRunner::Tap(at);
                                   }
                                   run.Fail("a shown text that an answer line names",
                                            "none of " + std::to_string(run.Memory(kAnswers).size()));
                                   return nullptr;
                               }});
    }
};

const TextVerbsRegistrar g_textVerbs;

}  // namespace
}  // namespace Engine
