// Nothing is recorded in the program: these stay empty calls. The benchmark
// links its recorder (bench/phase_recorder.cpp) instead of this file, which
// therefore holds nothing else.
#include "toolkit/startup_phases.h"

namespace toolkit {

StartupPhase EnterStartupPhase(StartupPhase) noexcept { return StartupPhase::Other; }

void EndStartup() noexcept {}

}  // namespace toolkit
