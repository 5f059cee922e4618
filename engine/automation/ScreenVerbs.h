#pragma once
// ScreenVerbs: the script lines that look at or change the screen, added to
// the script runner at program start (a static registrar in the .cpp):
// - "bounds NAME": a "bounds" trace line with the object's screen rectangle
//   (x0 y0 x1 y1 in pixels, origin top-left);
// - "touch-targets": one such line, with "kind":"touch", for every active
//   2D hit shape and every active interface graphic that takes pointer hits
//   for a handler on its object (UIInit::TouchTargets), which layout tests
//   read;
// - "clear-colour NAME": a colour name such as magenta; every camera of the
//   scene clears to that colour, so that whatever the background leaves
//   uncovered stands out;
// - "resize W H": the screen becomes W x H pixels (64 to 8192 each).
// It also makes UIInit::LocateObject the runner's object locator (tap-object).
namespace Engine {

class ScreenVerbs {
public:
    // Registers the verbs and the locator; later calls do nothing.
    static void Install();
};

}  // namespace Engine
