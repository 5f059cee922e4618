#pragma once
// The solar-system menu's own budgets: its load once its resources are in
// use, and the app's CPU time of one menu frame with every element open
// (every body spinning, the comet's particles on).
namespace Bench {
void RegisterMenuBenchmarks();
// Every element of the menu open and visited once (its preferences set):
// all of them spin, no "new" marker.
void OpenEverything();
}
