/*
 * Adds script commands that trace screen rectangles or change the picture, and gives the runner a
 * way to find interface objects by name. Install does the registering and runs during static
 * initialisation, so the commands are in the runner's table by the time a script is loaded. The
 * command handlers run later, when their line's turn comes, and hand back a failure text for the
 * runner to report.
 */
#include "engine/automation/ScreenVerbs.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/RichText.h"
#include "engine/runtime/Application.h"
#include "engine/ui/UIInit.h"

namespace Engine {
namespace {

bool g_installed = false;

std::string Number(float v) {
    char buf[32];
    // One decimal, so 12.34 becomes "12.3"; snprintf cuts a number too long for buf.
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

void EmitBounds(const std::string& name, const Rect& r, const char* kind) {
    // The second corner is derived: a rectangle at 10, 20 sized 100 by 50 gives x1 "110.0" and y1
    // "70.0".
    std::vector<Trace::Field> fields = {{"name", name},
                                        {"x0", Number(r.x)},
                                        {"y0", Number(r.y)},
                                        {"x1", Number(r.x + r.width)},
                                        {"y1", Number(r.y + r.height)}};
    if (kind) fields.emplace_back("kind", kind);
    Trace::Emit("bounds", fields);
}

}  // namespace

void ScreenVerbs::Install() {
    // A second run would replace the verbs with equal ones but append the locator to the runner's
    // list again.
    if (g_installed) return;
    g_installed = true;
    ScriptRunner::AddObjectLocator([](const std::string& name, Vec2& at) { return UIInit::LocateObject(name, at); });
    ScriptRunner::RegisterCommand("bounds", -1, [](const std::vector<std::string>& args, std::string& failure) {
        std::string name;
        // The loader splits a line at white space, so a name with spaces arrives as several words
        // and is rebuilt with single spaces. With no word at all it stays empty and fails when the
        // line runs, not at load.
        for (const std::string& word : args) name += (name.empty() ? "" : " ") + word;
        Rect r;
        if (name.empty() || !UIInit::LocateBounds(name, r)) {
            failure = "expect failed: an active object named \"" + name + "\" with a rectangle, found none";
            return false;
        }
        EmitBounds(name, r, nullptr);
        return true;
    });
    ScriptRunner::RegisterCommand("clear-colour", 1, [](const std::vector<std::string>& args, std::string& failure) {
        Color colour;
        if (!RichText::ParseColor(args[0], colour)) {
            failure = "clear-colour NAME (magenta, navy, ...), got " + args[0];
            return false;
        }
        for (Camera* cam : Camera::AllCameras()) cam->backgroundColor = colour;
        return true;
    });
    // "resize W H": the window (or the headless screen) becomes W x H pixels.
    ScriptRunner::AddVerb({"resize", 2,
                           [](const std::vector<std::string>& a) -> std::string {
                               for (const std::string& v : a) {
                                   char* end = nullptr;
                                   const long n = std::strtol(v.c_str(), &end, 10);
                                   // strtol stops at the first character it cannot use, so "800x"
                                   // and "800.5" leave end short of the terminator and are refused
                                   // at load.
                                   if (v.empty() || *end != '\0' || n < 64 || n > 8192)
                                       return "expected W H in whole pixels from 64 to 8192";
                               }
                               return "";
                           },
                           [](ScriptRunner&, const std::vector<std::string>& a) -> ScriptRunner::Step {
                               Application::Resize(std::atoi(a[0].c_str()), std::atoi(a[1].c_str()));
                               return nullptr;
                           }});
    ScriptRunner::RegisterCommand("touch-targets", 0, [](const std::vector<std::string>&, std::string&) {
        for (const auto& [name, rect] : UIInit::TouchTargets()) EmitBounds(name, rect, "touch");
        return true;
    });
}

namespace {
// The engine is linked as object files, so this runs in every program.
[[maybe_unused]] const bool g_registrar = (ScreenVerbs::Install(), true);
}  // namespace

}  // namespace Engine
