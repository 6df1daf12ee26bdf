// The recorder that the benchmark links into its own builds of notice and of
// the floor program in place of the program's empty start-up phase calls
// (src/toolkit/startup_phases.cpp). It charges the performance counter's
// ticks between switches, and the working set gained, to the phase that was
// running; when start-up is over it writes them to startup-phases.txt in the
// current folder (notice's own folder by then; the floor's is the one the
// observer starts it in), for the observer to read.
//
// The first phase, the process's and the runtime's start, runs from the
// process's creation time (GetProcessTimes, which Wine answers correctly for
// the calling process itself) to the first switch.
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "clock.h"
#include "phase_file.h"
#include "toolkit/startup_phases.h"

namespace {

using toolkit::StartupPhase;

// One recording per process, from the entry routine's first switch to the end
// of start-up: the calls have no context of their own to keep it in.
struct Recording {
    bool Started = false;
    bool Ended = false;
    StartupPhase Current = StartupPhase::Other;
    LONGLONG Last = 0;
    SIZE_T LastWorkingSet = 0;
    double ProcessStartMs = 0;
    SIZE_T ProcessStartWorkingSet = 0;
    LONGLONG EndTicks = 0;
    LONGLONG Ticks[bench::StartupPhaseCount] = {};
    long long WorkingSetGained[bench::StartupPhaseCount] = {};
    int Switches = 0;
} Recorded;

SIZE_T WorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ? counters.WorkingSetSize : 0;
}

ULONGLONG Hundreds(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void Start() {
    FILETIME created, ended, kernel, user, now;
    GetSystemTimePreciseAsFileTime(&now);
    Recorded.Last = bench::Ticks();
    if (GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) {
        Recorded.ProcessStartMs = static_cast<double>(Hundreds(now) - Hundreds(created)) / 1e4;
    }
    Recorded.LastWorkingSet = Recorded.ProcessStartWorkingSet = WorkingSet();
    Recorded.Started = true;
}

// Charges the stretch since the last switch to the running phase. The
// working set is read after the counter, and the next stretch starts after
// the reading: what the reading itself costs is charged to no phase.
LONGLONG Charge() {
    const LONGLONG now = bench::Ticks();
    const int running = static_cast<int>(Recorded.Current);
    Recorded.Ticks[running] += now - Recorded.Last;
    const SIZE_T workingSet = WorkingSet();
    Recorded.WorkingSetGained[running] +=
        static_cast<long long>(workingSet) - static_cast<long long>(Recorded.LastWorkingSet);
    Recorded.LastWorkingSet = workingSet;
    ++Recorded.Switches;
    Recorded.Last = bench::Ticks();
    return now;
}

void Write() {
    std::FILE* file = std::fopen(bench::StartupPhaseFile, "w");
    if (!file) return;
    std::fprintf(file, "%s %.3f %lld\n", bench::ProcessStartName, Recorded.ProcessStartMs,
                 static_cast<long long>(Recorded.ProcessStartWorkingSet));
    for (int i = 0; i < bench::StartupPhaseCount; ++i) {
        std::fprintf(file, "%s %.3f %lld\n", bench::StartupPhaseNames[i].Key, bench::Milliseconds(Recorded.Ticks[i]),
                     Recorded.WorkingSetGained[i]);
    }
    std::fprintf(file, "%s %lld %d\n", bench::EndName, Recorded.EndTicks, Recorded.Switches);
    std::fclose(file);
}

}  // namespace

namespace toolkit {

StartupPhase EnterStartupPhase(StartupPhase phase) noexcept {
    if (Recorded.Ended) return phase;
    if (Recorded.Started) Charge();
    else Start();
    const StartupPhase outer = Recorded.Current;
    Recorded.Current = phase;
    return outer;
}

void EndStartup() noexcept {
    if (!Recorded.Started || Recorded.Ended) return;
    Recorded.EndTicks = Charge();
    Recorded.Ended = true;
    Write();
}

}  // namespace toolkit
