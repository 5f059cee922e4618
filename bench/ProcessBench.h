#pragma once
// The empty-window floor, measured before any benchmark runs.
namespace Bench {
void MeasureFloor();
}
