// Reading and writing properties of live windows and controls: the ranges
// positions and sizes are held within, moving a window, visibility and the
// window's background colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit_support.h"

namespace {

using toolkit::WindowDefinition;
using toolkitsupport::EventLog;
using toolkitsupport::Record;

// The two labels overlap where x runs from 30 to 60 and y from 30 to 40, which the stacking test
// needs. The RECTs are left, top, right, bottom, so label is 60 - 10 = 50 wide. The timer takes
// the default period of 0.
const toolkit::ControlDefinition Controls[] = {
    toolkitsupport::LabelControl("label", RECT{10, 20, 60, 40}, "label"),
    toolkitsupport::LabelControl("neighbour", RECT{30, 30, 90, 60}, "neighbour"),
    toolkitsupport::TimerControl("timer"),
};

// Built by a lambda that runs once at startup. The PositionChanged handler names Window itself,
// which works because it only runs after a load. The rectangle gives a 200 by 150 window at
// 100,80, the numbers the move tests use.
const WindowDefinition Window = [] {
    WindowDefinition window = toolkitsupport::PlacedWindow("Properties", RECT{100, 80, 300, 230});
    window.Controls = Controls;
    // Must match the three entries of Controls; the stacking test expects exactly three children.
    window.ControlCount = 3;
    window.Events.PositionChanged = [] {
        // Reads the place back from the live window when the event fires, so the entry shows where
        // the window went.
        Record("position " + std::to_string(toolkit::WindowLeft(Window)) + "," +
               std::to_string(toolkit::WindowTop(Window)));
    };
    return window;
}();

// Every fixture test gets Window freshly loaded and destroys it afterwards. Window is one shared
// definition, so the fixtureless test that expects it not loaded relies on this teardown.
class LiveProperties : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(toolkit::LoadWindow(Window));
        // With a zero deadline PumpUntil makes one pass over the queued messages and returns.
        // Load-time events therefore land in the log before it is cleared.
        toolkitsupport::PumpFor(0);
        EventLog().clear();
    }
    void TearDown() override { DestroyWindow(toolkit::WindowHandle(Window)); }
};

// ---- control geometry ---------------------------------------------------------------------

struct GeometryCase {
    const char* Name;
    // Set and Get point at one dimension's toolkit setter and getter, so one table covers left,
    // top, width and height.
    void (*Set)(const WindowDefinition&, const char*, int);
    int (*Get)(const WindowDefinition&, const char*);
    // Written goes to the setter; Held is what the getter must then return.
    int Written;
    int Held;
};

class ControlGeometry : public LiveProperties, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ControlGeometry, IsHeldWithinItsRange) {
    const GeometryCase& c = GetParam();
    c.Set(Window, "label", c.Written);
    EXPECT_EQ(c.Get(Window, "label"), c.Held);
}

// Values past the limit are expected to come back clamped to it: 32628 reads 32627, -2000000000
// reads -32627, and a width of -1 reads 0. The name lambda turns each Name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    PropertyAccess, ControlGeometry,
    ::testing::Values(
        GeometryCase{"LeftInRange", toolkit::SetControlLeft, toolkit::ControlLeft, -12, -12},
        GeometryCase{"LeftAtLimit", toolkit::SetControlLeft, toolkit::ControlLeft, 32627, 32627},
        GeometryCase{"LeftJustAbove", toolkit::SetControlLeft, toolkit::ControlLeft, 32628, 32627},
        GeometryCase{"Left32767", toolkit::SetControlLeft, toolkit::ControlLeft, 32767, 32627},
        GeometryCase{"LeftFarBelow", toolkit::SetControlLeft, toolkit::ControlLeft, -2000000000, -32627},
        GeometryCase{"TopJustBelow", toolkit::SetControlTop, toolkit::ControlTop, -32628, -32627},
        GeometryCase{"TopFarAbove", toolkit::SetControlTop, toolkit::ControlTop, 99999, 32627},
        GeometryCase{"WidthNegative", toolkit::SetControlWidth, toolkit::ControlWidth, -1, 0},
        GeometryCase{"WidthZero", toolkit::SetControlWidth, toolkit::ControlWidth, 0, 0},
        GeometryCase{"Width32767", toolkit::SetControlWidth, toolkit::ControlWidth, 32767, 32627},
        GeometryCase{"HeightInRange", toolkit::SetControlHeight, toolkit::ControlHeight, 390, 390},
        GeometryCase{"HeightFarAbove", toolkit::SetControlHeight, toolkit::ControlHeight, 2000000000, 32627}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.Name); });

// Maps the screen rectangle's two corners into the parent's client coordinates. This gives the
// control's place as Windows holds it, not as the toolkit reports it.
RECT PlaceInParent(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Checks the real control before and after the writes, so a setter that only updated the toolkit's
// stored value would fail.
TEST_F(LiveProperties, ControlStartsAtItsDesignRectangleAndFollowsWrites) {
    const HWND label = toolkit::ControlHandle(Window, "label");
    RECT place = PlaceInParent(label);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    EXPECT_EQ(toolkit::ControlWidth(Window, "label"), 50);
    toolkit::SetControlLeft(Window, "label", 31);
    toolkit::SetControlTop(Window, "label", 7);
    toolkit::SetControlWidth(Window, "label", 70);
    toolkit::SetControlHeight(Window, "label", 25);
    place = PlaceInParent(label);
    EXPECT_EQ(place.left, 31);
    EXPECT_EQ(place.top, 7);
    EXPECT_EQ(place.right - place.left, 70);
    EXPECT_EQ(place.bottom - place.top, 25);
}

std::vector<HWND> ChildrenTopToBottom(HWND parent) {
    std::vector<HWND> children;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT walks down the Z order; a window with no
    // children yields an empty vector.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// The overlapping labels keep the stacking the load gave them: showing one
// again must not raise it over its neighbour (the link label, on top, is the
// one that gets the clicks where labels overlap).
TEST_F(LiveProperties, VisibleHidesAndShowsInPlaceInTheStacking) {
    const HWND window = toolkit::WindowHandle(Window);
    // Taken before any change. The timer is the third child, so it has a window of its own.
    const std::vector<HWND> stacking = ChildrenTopToBottom(window);
    ASSERT_EQ(stacking.size(), 3u);
    for (const char* label : {"label", "neighbour"}) {
        toolkit::SetControlVisible(Window, label, false);
        EXPECT_FALSE(toolkit::ControlVisible(Window, label)) << label;
        EXPECT_FALSE(IsWindowVisible(toolkit::ControlHandle(Window, label))) << label;
        toolkit::SetControlVisible(Window, label, true);
        EXPECT_TRUE(toolkit::ControlVisible(Window, label)) << label;
        EXPECT_TRUE(IsWindowVisible(toolkit::ControlHandle(Window, label))) << label;
        // After each label is hidden and shown again, the whole order must match the snapshot.
        EXPECT_EQ(ChildrenTopToBottom(window), stacking) << label;
    }
}

// A timer only carries WM_TIMER: made visible, it still shows no window.
TEST_F(LiveProperties, VisibleTimerReadsBackButShowsNothing) {
    // The definition starts the timer hidden. The read-back follows the write while the handle
    // stays invisible.
    toolkit::SetControlVisible(Window, "timer", true);
    EXPECT_TRUE(toolkit::ControlVisible(Window, "timer"));
    EXPECT_FALSE(IsWindowVisible(toolkit::ControlHandle(Window, "timer")));
}

// ---- moving a window ----------------------------------------------------------------------

TEST_F(LiveProperties, MoveToTheSamePlaceDoesNothing) {
    // 100,80 is the design place, so no PositionChanged entry is expected.
    toolkit::MoveWindowTo(Window, 100, 80);
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(LiveProperties, MoveKeepsTheSizeAndRaisesPositionChanged) {
    toolkit::MoveWindowTo(Window, 140, 60);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"position 140,60"});
    // 300 - 100 and 230 - 80 from the design rectangle.
    EXPECT_EQ(toolkit::WindowWidth(Window), 200);
    EXPECT_EQ(toolkit::WindowHeight(Window), 150);
}

// ---- background colour --------------------------------------------------------------------

COLORREF ErasedTo(const WindowDefinition& window) {
    // RGB(1, 2, 3) is a marker: if the erase painted nothing, the centre pixel keeps it and the
    // comparison fails.
    toolkitsupport::Canvas image(8, 8, RGB(1, 2, 3));
    // Sent directly with the canvas DC as wParam, so the window's erase handling paints into
    // memory instead of onto the screen.
    SendMessageA(toolkit::WindowHandle(window), WM_ERASEBKGND, reinterpret_cast<WPARAM>(image.Dc()), 0);
    return image.Pixel(4, 4);
}

TEST_F(LiveProperties, BackgroundIsButtonFaceByDefaultAndFollowsWrites) {
    // The stored value stays DefaultColour while the erase paints the system button face colour.
    EXPECT_EQ(toolkit::WindowBackColour(Window), toolkit::DefaultColour);
    EXPECT_EQ(ErasedTo(Window), GetSysColor(COLOR_BTNFACE));
    toolkit::SetWindowBackColour(Window, RGB(255, 0, 255));
    EXPECT_EQ(toolkit::WindowBackColour(Window), RGB(255, 0, 255));
    EXPECT_EQ(ErasedTo(Window), RGB(255, 0, 255));
}

// ---- a window that is not loaded -----------------------------------------------------------

TEST(PropertyAccess, WindowNotLoadedReadsAsNothingAndIgnoresWrites) {
    // A plain test with no fixture, so Window is not loaded here. The writes come first, so a
    // write that was stored anyway would show in the reads below.
    toolkit::MoveWindowTo(Window, 1, 1);
    toolkit::SetControlLeft(Window, "label", 5);
    toolkit::SetTimerPeriod(Window, "timer", 100);
    EXPECT_EQ(toolkit::WindowLeft(Window), 0);
    EXPECT_EQ(toolkit::WindowWidth(Window), 0);
    EXPECT_EQ(toolkit::ControlLeft(Window, "label"), 0);
    EXPECT_EQ(toolkit::TimerPeriod(Window, "timer"), 0);
    EXPECT_EQ(toolkit::WindowCaption(Window), "");
    EXPECT_FALSE(toolkit::ControlVisible(Window, "label"));
}

TEST_F(LiveProperties, PropertiesOfAnotherKindReadAsNothing) {
    // Each control is asked for a property of the other kind: the label for a timer period, the
    // timer for a label caption.
    toolkit::SetTimerPeriod(Window, "label", 100);
    toolkit::SetLabelCaption(Window, "timer", "x");
    EXPECT_EQ(toolkit::TimerPeriod(Window, "label"), 0);
    EXPECT_EQ(toolkit::LabelCaption(Window, "timer"), "");
}

// A misspelt name or the wrong kind does nothing for the user, but says so.
TEST_F(LiveProperties, UnknownNameOrWrongKindIsTraced) {
    // The capture clears earlier lines when it is made, so the counts below hold only this test's
    // lines.
    const toolkitsupport::TraceCapture trace;
    toolkit::SetControlLeft(Window, "lable", 5);
    EXPECT_TRUE(trace.Has("has no control named \"lable\""));
    toolkit::SetTimerPeriod(Window, "label", 100);
    EXPECT_TRUE(trace.Has("control \"label\" of window Properties is no timer"));
    toolkit::SetLabelCaption(Window, "timer", "x");
    EXPECT_TRUE(trace.Has("control \"timer\" of window Properties is no label"));
    // Exactly one line per bad call.
    EXPECT_EQ(trace.Lines().size(), 3u);
    // A known control of the right kind traces nothing.
    toolkit::SetControlLeft(Window, "label", 5);
    EXPECT_EQ(trace.Lines().size(), 3u);
}

}  // namespace
