// The automation verb "drag-object FROM TO SECONDS": one finger goes down on
// the object called FROM, slides in even steps over SECONDS to the object
// called TO, and lifts there (down at the start, a move each frame, up the
// frame after the last move; the line ends the frame after the lift). Both
// are located as tap-object locates them, so a drag from a list icon to a
// drop area works at every screen shape and wherever the list is scrolled.
// Fails the script when either object is not found.
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

struct DragObjectVerbRegistrar {
    DragObjectVerbRegistrar() {
        ScriptRunner::AddVerb(
            {"drag-object", 3, nullptr,
             [](ScriptRunner& run, const std::vector<std::string>& a) -> ScriptRunner::Step {
                 Vec2 from, to;
                 if (!run.LocateObject(a[0], from)) {
                     run.Fail("an active object named \"" + a[0] + "\"", "none");
                     return nullptr;
                 }
                 if (!run.LocateObject(a[1], to)) {
                     run.Fail("an active object named \"" + a[1] + "\"", "none");
                     return nullptr;
                 }
                 const int frames = run.FramesFor(std::strtod(a[2].c_str(), nullptr));
                 Input::FeedTouch(Input::RawTouch::Down, 0, from.x, from.y);
                 auto frame = std::make_shared<int>(0);
                 return [from, to, frames, frame] {
                     ++*frame;
                     if (*frame <= frames) {
                         const Vec2 p = from + (to - from) * (static_cast<float>(*frame) / static_cast<float>(frames));
                         Input::FeedTouch(Input::RawTouch::Move, 0, p.x, p.y);
                         return false;
                     }
                     if (*frame == frames + 1) {
                         Input::FeedTouch(Input::RawTouch::Up, 0, to.x, to.y);
                         return false;
                     }
                     return true;
                 };
             },
             {{2, 0, ScriptRunner::kMaxSeconds}}});
    }
};

const DragObjectVerbRegistrar g_dragObjectVerb;

}  // namespace

}  // namespace Engine
