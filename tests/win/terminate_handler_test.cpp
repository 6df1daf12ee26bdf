// What a program of ours does when an exception escapes every boundary: the
// line on standard error and the abnormal end, in a child process that
// carries the programs' own terminate handler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "child_process.h"

namespace {

// abort's exit code in Microsoft's C runtime.
constexpr unsigned long AbortExitCode = 3;

[[noreturn]] void RunOutOfMemory() { throw std::bad_alloc(); }

void PromiseNotToThrow() noexcept { RunOutOfMemory(); }

struct EndCase {
    const char* Mode;
    void (*End)();
    const char* Line;
};

const EndCase Ends[] = {
    {"--escape-main", [] { throw std::runtime_error("what the test threw"); },
     "terminate called (what the test threw)"},
    {"--escape-noexcept", [] { PromiseNotToThrow(); }, "terminate called (std::bad_alloc)"},
    {"--escape-non-std", [] { throw 7; }, "terminate called (an exception not derived from std::exception)"},
    // With nothing being handled, the handler must not ask for the exception:
    // that would call it again, without end.
    {"--terminate-with-nothing-thrown", [] { std::terminate(); }, "terminate called (no exception)"},
};

TEST(TerminateHandler, SaysWhatWasThrownAndAborts) {
    for (const EndCase& end : Ends) {
        const testsupport::ChildResult result = testsupport::RunChild(testsupport::OwnPath(), {end.Mode});
        EXPECT_EQ(result.ExitCode, AbortExitCode) << end.Mode << "\n" << result.Output;
        EXPECT_NE(result.Output.find(end.Line), std::string::npos) << end.Mode << "\n" << result.Output;
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const EndCase& end : Ends) {
        if (argc == 2 && std::string(argv[1]) == end.Mode) {
            end.End();
            return 0;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
