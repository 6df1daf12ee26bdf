// Handlers that throw: the exception stops at the handler, which then counts
// as one that is not there, and nothing of it reaches the caller of
// SendMessage, DispatchMessage or LoadWindow (in the 32-bit build it would
// end the process there).
#include <gtest/gtest.h>
#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/exception_boundary.h"
#include "toolkit/message_loop.h"
#include "toolkit/toolkit.h"
#include "toolkit_support.h"

namespace {

using toolkit::WindowDefinition;
using toolkitsupport::EventLog;
using toolkitsupport::Record;

// Logs the event name before throwing, so each test can tell from the log which handler ran, even
// though no handler ever returns.
[[noreturn]] void OutOfMemory(const std::string& event) {
    Record(event);
    throw std::bad_alloc();
}

toolkit::ControlDefinition FailingButton() {
    toolkit::ControlDefinition button = toolkitsupport::ButtonControl("button", RECT{0, 0, 20, 20});
    // The handler throws before any click logic of its own can run; ButtonClickEndsAtTheHandler
    // expects "clicked" once and the window still loaded afterwards.
    button.Events.Clicked = [] { OutOfMemory("clicked"); };
    return button;
}

toolkit::ControlDefinition FailingLabel() {
    toolkit::ControlDefinition label = toolkitsupport::LabelControl("label", RECT{30, 0, 80, 20}, "label");
    // The declared bool return is never reached. ButtonReleaseGoesOnToTheControl expects
    // PreDispatch to treat this handler as absent and report the message as not consumed.
    label.Events.LeftButtonReleased = [](int, int, int) -> bool { OutOfMemory("released"); };
    return label;
}

toolkit::ControlDefinition FailingTimer() {
    toolkit::ControlDefinition timer = toolkitsupport::TimerControl("timer");
    timer.Events.Periodic = [] { OutOfMemory("tick"); };
    return timer;
}

const toolkit::ControlDefinition FailingControls[] = {FailingButton(), FailingLabel(), FailingTimer()};

const WindowDefinition Failing = [] {
    WindowDefinition window = toolkitsupport::TestWindow("Failing");
    window.Controls = FailingControls;
    // Must match the three entries of FailingControls.
    window.ControlCount = 3;
    // Every window-level event handler throws. The tests check that each event still takes the
    // course it would take with no handler.
    window.Events.Created = [] { OutOfMemory("created"); };
    window.Events.PositionChanged = [] { OutOfMemory("position"); };
    window.Events.SizeChanged = [] { OutOfMemory("size"); };
    // Throws instead of answering. CloseRequestGoesAheadAsWithoutHandler expects the window to
    // close as if no handler were set.
    window.Events.CanClose = []() -> bool { OutOfMemory("can close"); };
    return window;
}();

class FailingHandlers : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog().clear();
        // Load must succeed even though Created, PositionChanged and SizeChanged all throw while
        // it runs.
        ASSERT_TRUE(toolkit::LoadWindow(Failing));
    }
    void TearDown() override {
        // Guarded because CloseRequestGoesAheadAsWithoutHandler has already unloaded the window by
        // the time TearDown runs.
        if (toolkit::IsLoaded(Failing)) DestroyWindow(toolkit::WindowHandle(Failing));
    }
};

TEST_F(FailingHandlers, LoadGoesOnThroughEveryEventAndShowsTheWindow) {
    // The load in SetUp raised the three events, each of which threw (the
    // first show adds a move and a size of its own under Wine).
    ASSERT_GE(EventLog().size(), 3u);
    // Only the first three entries are compared, because more position and size entries may follow
    // them.
    EXPECT_EQ(std::vector<std::string>(EventLog().begin(), EventLog().begin() + 3),
              (std::vector<std::string>{"created", "position", "size"}));
    EXPECT_TRUE(IsWindowVisible(toolkit::WindowHandle(Failing)));
}

TEST_F(FailingHandlers, CloseRequestGoesAheadAsWithoutHandler) {
    EventLog().clear();
    toolkit::SendWindowMessage(Failing, WM_CLOSE, 0, 0);
    EXPECT_FALSE(toolkit::IsLoaded(Failing));
    EXPECT_EQ(EventLog(), std::vector<std::string>{"can close"});
}

TEST_F(FailingHandlers, EndOfSessionIsAgreedTo) {
    // No handler answers here, so the message gets the answer TRUE, which agrees to end the
    // session.
    EXPECT_EQ(toolkit::SendWindowMessage(Failing, WM_QUERYENDSESSION, 0, 0), TRUE);
}

TEST_F(FailingHandlers, TimerGoesOnTicking) {
    EventLog().clear();
    toolkit::SetTimerPeriod(Failing, "timer", 10);
    // A second logged entry shows the timer fired again after its handler had thrown the first
    // time.
    EXPECT_TRUE(toolkitsupport::PumpUntil([] { return EventLog().size() >= 2; }, 2000));
    EXPECT_EQ(EventLog().front(), "tick");
}

TEST_F(FailingHandlers, ButtonClickEndsAtTheHandler) {
    EventLog().clear();
    const HWND button = toolkit::ControlHandle(Failing, "button");
    // A press and release at (5,5), inside the 20x20 button, make up one click.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(EventLog(), std::vector<std::string>{"clicked"});
    EXPECT_TRUE(toolkit::IsLoaded(Failing));
}

TEST_F(FailingHandlers, ButtonReleaseGoesOnToTheControl) {
    EventLog().clear();
    MSG release{};
    release.hwnd = toolkit::ControlHandle(Failing, "label");
    release.message = WM_LBUTTONUP;
    release.lParam = MAKELPARAM(5, 5);
    // The release reaches the label's handler, which throws. The message is then not consumed and
    // goes on to the control.
    EXPECT_FALSE(toolkit::PreDispatch(release));  // not consumed
    EXPECT_EQ(EventLog(), std::vector<std::string>{"released"});
}

TEST_F(FailingHandlers, PositionChangedFromAMoveEndsAtTheHandler) {
    EventLog().clear();
    toolkit::MoveWindowTo(Failing, 7, 9);
    // The move itself takes effect even though the PositionChanged handler threw.
    EXPECT_EQ(toolkit::WindowLeft(Failing), 7);
    EXPECT_FALSE(EventLog().empty());
}

// Each stop says what was thrown and what happened instead, so a developer
// can tell why an event seemed to do nothing.
TEST(ExceptionBoundary, EveryStoppedExceptionIsTraced) {
    // Collects the trace lines written while it exists, so Lines() counts only the stops made in
    // this test.
    const toolkitsupport::TraceCapture trace;
    toolkit::CallHandler([] { throw std::bad_alloc(); });
    EXPECT_TRUE(trace.Has("an event handler threw (std::bad_alloc): the event went on as if it had no handler"));
    // The unary plus turns the captureless lambda into a plain function pointer. When the handler
    // throws, AskHandler gives back the default it was passed, here true.
    EXPECT_TRUE(toolkit::AskHandler(+[]() -> bool { throw std::length_error("too long"); }, true));
    EXPECT_TRUE(trace.Has("an event handler threw (too long): the event took the answer it has without a handler"));
    const auto failing = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { throw 7; };
    toolkit::CallProcedure(failing, nullptr, WM_GETTEXTLENGTH, 0, 0);
    // The message number appears in hex, and a thrown int is described generically.
    EXPECT_TRUE(trace.Has("handling message 0x000E threw (an exception not derived from std::exception)"));
    // Exactly one trace line for each of the three stops.
    EXPECT_EQ(trace.Lines().size(), 3u);
}

TEST(ExceptionBoundary, MessageWhoseHandlingThrowsGetsTheDefaultProcessing) {
    const HWND window = CreateWindowExA(0, "STATIC", "twelve chars", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const auto failing = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { throw std::bad_alloc(); };
    // When the procedure throws, the message gets default processing. The STATIC window's text
    // "twelve chars" is 12 characters, so 12 comes back.
    EXPECT_EQ(toolkit::CallProcedure(failing, window, WM_GETTEXTLENGTH, 0, 0), 12);
    DestroyWindow(window);
}

}  // namespace
