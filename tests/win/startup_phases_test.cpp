// The benchmark's start-up phase recorder (bench/phase_recorder.cpp), linked
// into this program in place of the program's empty phase calls: a scope
// hands the time back to the phase around it, time goes to the phase that
// was running, and the end of start-up writes every phase once. The
// recording is one per process, so the cases run in this order.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "phase_file.h"
#include "toolkit/startup_phases.h"

namespace toolkit {

// A failed comparison names the phases.
void PrintTo(StartupPhase phase, std::ostream* out) { *out << bench::StartupPhaseNames[static_cast<int>(phase)].Key; }

}  // namespace toolkit

namespace {

using toolkit::EnterStartupPhase;
using toolkit::StartupPhase;
using toolkit::StartupPhaseScope;

// Which phase is running: entering it again changes nothing.
StartupPhase Running() {
    const StartupPhase running = EnterStartupPhase(StartupPhase::Other);
    EnterStartupPhase(running);
    return running;
}

struct PhaseLine {
    std::string Name;
    double Milliseconds;
    long long Bytes;
};

std::vector<PhaseLine> ReadLines(const char* path) {
    std::vector<PhaseLine> lines;
    std::FILE* file = std::fopen(path, "r");
    if (!file) return lines;
    char name[64];
    double milliseconds = 0;
    long long bytes = 0;
    while (std::fscanf(file, "%63s %lf %lld", name, &milliseconds, &bytes) == 3) {
        lines.push_back({name, milliseconds, bytes});
    }
    std::fclose(file);
    return lines;
}

TEST(StartupPhases, ScopesHandBackToThePhaseAroundThem) {
    EnterStartupPhase(StartupPhase::Other);
    {
        const StartupPhaseScope owned(StartupPhase::OwnedWindow);
        {
            const StartupPhaseScope settings(StartupPhase::Settings);
            EXPECT_EQ(Running(), StartupPhase::Settings);
        }
        EXPECT_EQ(Running(), StartupPhase::OwnedWindow);
        {
            const StartupPhaseScope fonts(StartupPhase::Fonts);
            const StartupPhaseScope texts(StartupPhase::Texts);
            EXPECT_EQ(Running(), StartupPhase::Texts);
        }
        EXPECT_EQ(Running(), StartupPhase::OwnedWindow);
    }
    EXPECT_EQ(Running(), StartupPhase::Other);
}

TEST(StartupPhases, EndWritesEveryPhaseOnceWithTheTimeOfThePhaseThatRan) {
    char folder[MAX_PATH];
    ASSERT_NE(GetTempPathA(sizeof(folder), folder), 0u);
    std::string work = std::string(folder) + "notice-startup-phases-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(work.c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(work.c_str()));
    DeleteFileA(bench::StartupPhaseFile);

    {
        const StartupPhaseScope fonts(StartupPhase::Fonts);
        Sleep(50);  // at least 50 ms, however loaded the machine
    }
    toolkit::EndStartup();
    const std::vector<PhaseLine> lines = ReadLines(bench::StartupPhaseFile);
    // After the end nothing is recorded or written again.
    DeleteFileA(bench::StartupPhaseFile);
    EnterStartupPhase(StartupPhase::Texts);
    toolkit::EndStartup();
    EXPECT_EQ(GetFileAttributesA(bench::StartupPhaseFile), INVALID_FILE_ATTRIBUTES);

    ASSERT_EQ(lines.size(), static_cast<std::size_t>(bench::StartupPhaseCount) + 2);
    EXPECT_EQ(lines.front().Name, bench::ProcessStartName);
    EXPECT_GT(lines.front().Milliseconds, 0);
    EXPECT_GT(lines.front().Bytes, 0);  // the working set when the recording began
    EXPECT_EQ(lines.back().Name, bench::EndName);
    EXPECT_GT(lines.back().Bytes, 0);  // switches recorded
    for (int i = 0; i < bench::StartupPhaseCount; ++i) {
        const PhaseLine& line = lines[i + 1];
        SCOPED_TRACE(line.Name);
        EXPECT_EQ(line.Name, bench::StartupPhaseNames[i].Key);
        switch (static_cast<StartupPhase>(i)) {
        case StartupPhase::Fonts:
            EXPECT_GE(line.Milliseconds, 45.0);
            break;
        case StartupPhase::Other:
        case StartupPhase::OwnedWindow:
        case StartupPhase::Settings:
        case StartupPhase::Texts:
            break;  // ran, briefly, in the case before
        default:
            EXPECT_EQ(line.Milliseconds, 0.0);  // never ran
            EXPECT_EQ(line.Bytes, 0);
        }
    }
    SetCurrentDirectoryA(folder);
    RemoveDirectoryA(work.c_str());
}

}  // namespace
