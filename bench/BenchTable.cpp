/*
 * Collects benchmark figures in memory and renders them as one markdown table. Recording calls
 * append rows to a single state object that also holds the floor, and TableMarkdown prints them in
 * the order they were recorded. The floor has to be set before a budget is scaled by MachineScale,
 * because rows keep the budget as finished text.
 */
#include "bench/BenchTable.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace Bench {
namespace {

// The floor of the machine the goals were written on: start to first frame
// of an empty window took 0.48-0.52 s / 6.9.
constexpr double kReferenceFloorSeconds = 0.0725;

struct Row {
    std::string what, measured, budget;
    int verdict = -1;  // -1 no budget, 0 over, 1 within
};

struct TableState {
    double floorSeconds = 0;
    double floorPeakMiB = 0;
    std::vector<Row> rows;
};
TableState& T() {
    static TableState t;
    return t;
}

std::string Format(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

}  // namespace

void SetFloor(double seconds, double peakMiB) {
    T().floorSeconds = seconds;
    T().floorPeakMiB = peakMiB;
}
double FloorSeconds() { return T().floorSeconds; }
double FloorPeakMiB() { return T().floorPeakMiB; }
// A floor of 0.145 s gives 0.145 / 0.0725 = 2, doubling a scaled budget; with no floor set,
// budgets stay as written.
double MachineScale() { return T().floorSeconds > 0 ? T().floorSeconds / kReferenceFloorSeconds : 1.0; }

void Record(const std::string& what, const std::string& measured, const std::string& budget, bool ok) {
    T().rows.push_back({what, measured, budget, ok ? 1 : 0});
}
void RecordInfo(const std::string& what, const std::string& measured) { T().rows.push_back({what, measured, "", -1}); }

std::string Ms(double seconds) {
    const double ms = seconds * 1000.0;
    // Decimals shrink as the value grows: 0.0005 s prints as 0.500 ms, 0.02 s as 20.00 ms, 0.145 s
    // as 145 ms.
    return Format(ms < 1 ? "%.3f ms" : ms < 100 ? "%.2f ms" : "%.0f ms", ms);
}
std::string MiB(double mib) { return Format("%.1f MiB", mib); }

std::string TableMarkdown() {
    std::string out;
    char date[64] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    out += "Measured " + std::string(date) + ". Empty-window floor (start to exit after one presented 1920x1080 frame, median of 5): " +
           Ms(T().floorSeconds) + ", peak " + MiB(T().floorPeakMiB) + "; machine scale " + Format("%.2f", MachineScale()) +
           " (time budgets in ms are the goals times this scale).\n\n";
    out += "| Figure | Measured | Budget | Within |\n|---|---|---|---|\n";
    // The dash for a missing budget and the dash for a missing verdict are decided separately.
    for (const Row& r : T().rows)
        out += "| " + r.what + " | " + r.measured + " | " + (r.budget.empty() ? "—" : r.budget) + " | " +
               (r.verdict < 0 ? "—" : r.verdict ? "yes" : "**no**") + " |\n";
    return out;
}

}  // namespace Bench
