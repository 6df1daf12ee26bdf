// What the start-up phase recorder (phase_recorder.cpp) writes and the
// observer (bench_driver.cpp) reads: one line per phase, "NAME MS BYTES",
// the milliseconds charged to it and the working set it gained, in the
// order of toolkit::StartupPhase after the process's own start; then
// "end TICKS SWITCHES", the performance counter at the end of start-up and
// how many switches were recorded.
#pragma once

#include "toolkit/startup_phases.h"

namespace bench {

inline constexpr char StartupPhaseFile[] = "startup-phases.txt";
inline constexpr char ProcessStartName[] = "process";
inline constexpr char EndName[] = "end";

// Indexed by toolkit::StartupPhase: the name in the file, and in the figures.
struct PhaseName {
    const char* Key;
    const char* Title;
};
inline constexpr PhaseName StartupPhaseNames[] = {
    {"other", "everything else"},
    {"settings", "settings reads"},
    {"gdiplus", "GDI+ start"},
    {"top-window", "scroll window created"},
    {"picture", "picture decode and PaintLayered"},
    {"owned-window", "content window and controls"},
    {"button-pictures", "close button pictures"},
    {"fonts", "fonts"},
    {"texts", "body text and captions"},
    {"first-show", "first show"},
};
inline constexpr char ProcessStartTitle[] = "process and runtime start";
inline constexpr int StartupPhaseCount = sizeof(StartupPhaseNames) / sizeof(StartupPhaseNames[0]);
static_assert(static_cast<int>(toolkit::StartupPhase::FirstShow) == StartupPhaseCount - 1,
              "one name for every start-up phase");

}  // namespace bench
