#pragma once
// The summary table: each benchmark records its figures with the budget they
// are held to; the budgets are the project's goals, the time ones scaled to
// this machine by the empty-window floor measured at the start of the run.
#include <string>

namespace Bench {

// The empty-window floor of this run (start to first presented frame, and
// that process's peak memory). Set once by main before any benchmark.
void SetFloor(double seconds, double peakMiB);
double FloorSeconds();
double FloorPeakMiB();
// This machine against the one the goals were set on (where the floor took
// 72.5 ms): time budgets in milliseconds are multiplied by it.
double MachineScale();

// One row. `ok` is whether the figure meets its budget; rows without a
// budget say so.
void Record(const std::string& what, const std::string& measured, const std::string& budget, bool ok);
void RecordInfo(const std::string& what, const std::string& measured);

// "12.3 ms" and similar.
std::string Ms(double seconds);
std::string MiB(double mib);

// The table as markdown, with the floor and scale it was measured against.
std::string TableMarkdown();

}  // namespace Bench
