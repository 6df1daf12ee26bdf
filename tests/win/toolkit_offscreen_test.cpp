// A window made and painted away from the screen: loaded without being
// shown, and printed with its controls into a memory DC as the screen
// shows it: background, each visible control in z-order with its frame,
// through the controls' own painting.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/label_window.h"
#include "toolkit/offscreen.h"
#include "toolkit/toolkit.h"
#include "toolkit_support.h"

namespace {

using toolkit::ControlDefinition;
using toolkit::WindowDefinition;
using toolkitsupport::Canvas;
using toolkitsupport::EventLog;
using toolkitsupport::Record;

constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Red = RGB(200, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 200);
constexpr COLORREF Yellow = RGB(230, 230, 0);
constexpr COLORREF Marker = RGB(1, 2, 3);

ControlDefinition ColouredLabel(const char* name, RECT place, COLORREF back, bool visible = true,
                                const char* caption = "") {
    ControlDefinition label = toolkitsupport::LabelControl(name, place, caption);
    label.Label.BackColour = back;
    label.Common.Visible = visible;
    return label;
}

// First in the list is on top: "upper" overlaps "lower"; "hidden" is set
// invisible; "framed" gets its border style in each test.
const ControlDefinition Controls[] = {
    ColouredLabel("upper", RECT{40, 10, 100, 50}, Blue),
    ColouredLabel("lower", RECT{10, 10, 70, 50}, Red),
    ColouredLabel("hidden", RECT{10, 60, 70, 90}, Yellow, false),
    ColouredLabel("framed", RECT{110, 60, 190, 130}, Yellow, true, "Ab&c"),
};

WindowDefinition Printed = [] {
    WindowDefinition window = toolkitsupport::TestWindow("Printed", 200, 150);
    window.BackColour = Green;
    window.Controls = Controls;
    window.ControlCount = sizeof(Controls) / sizeof(Controls[0]);
    window.Events.Created = [] {
        Record(std::string("created ") + (IsWindowVisible(toolkit::WindowHandle(Printed)) ? "shown" : "hidden"));
    };
    window.Events.PositionChanged = [] { Record("position"); };
    window.Events.SizeChanged = [] { Record("size"); };
    return window;
}();

// The control's outer and client rectangles in the window's client area.
struct Placement {
    RECT Outer;
    RECT Client;
};

Placement PlacementOf(const char* name) {
    const HWND window = toolkit::WindowHandle(Printed);
    const HWND control = toolkit::ControlHandle(Printed, name);
    Placement placement{};
    GetWindowRect(control, &placement.Outer);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&placement.Outer), 2);
    GetClientRect(control, &placement.Client);
    MapWindowPoints(control, window, reinterpret_cast<POINT*>(&placement.Client), 2);
    return placement;
}

TEST(Offscreen, LoadedHiddenWindowRaisesItsEventsAndIsNeverShown) {
    EventLog().clear();
    toolkitsupport::DestroyAtEnd cleanup({&Printed});
    ASSERT_TRUE(toolkit::LoadWindowHidden(Printed));
    toolkitsupport::PumpFor(100);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"created hidden", "position", "size"}));
    EXPECT_TRUE(toolkit::IsLoaded(Printed));
    EXPECT_FALSE(IsWindowVisible(toolkit::WindowHandle(Printed)));
    // The controls are set visible as defined, inside the hidden window.
    EXPECT_TRUE(toolkit::ControlVisible(Printed, "upper"));
    EXPECT_FALSE(toolkit::ControlVisible(Printed, "hidden"));
}

SIZE ClientSize() {
    RECT client{};
    GetClientRect(toolkit::WindowHandle(Printed), &client);
    return SIZE{client.right, client.bottom};
}

TEST(Offscreen, PrintsBackgroundAndVisibleControlsInZOrder) {
    toolkitsupport::DestroyAtEnd cleanup({&Printed});
    ASSERT_TRUE(toolkit::LoadWindowHidden(Printed));
    const SIZE client = ClientSize();
    ASSERT_GT(client.cx, 100);
    ASSERT_GT(client.cy, 100);
    const Canvas canvas(client.cx, client.cy, Marker);
    toolkit::PrintWindowInto(Printed, canvas.Dc());
    struct Case {
        const char* Where;
        POINT Point;
        COLORREF Expected;
    };
    const Case cases[] = {
        {"window background", {5, 5}, Green},
        {"lower label alone", {20, 30}, Red},
        {"where the upper label overlaps the lower", {55, 30}, Blue},
        {"upper label alone", {90, 30}, Blue},
        {"a hidden label is not printed", {40, 75}, Green},
        {"the last pixel of the client area", {client.cx - 1, client.cy - 1}, Green},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canvas.Pixel(c.Point.x, c.Point.y), c.Expected) << c.Where;
    }
    EXPECT_EQ(canvas.Count(Marker), 0) << "every pixel of the client area is printed";
}

// The frame DrawControlFrame draws for each border style is exactly as
// thick as the frame the system gives the label (its client area inside its
// window rectangle), and the label's own painting lands in the client area:
// the printed pixels there are those the label paints into a DC of its own.
TEST(Offscreen, EachBorderStyleFramesTheLabelsOwnPainting) {
    toolkitsupport::DestroyAtEnd cleanup({&Printed});
    ASSERT_TRUE(toolkit::LoadWindowHidden(Printed));
    for (int border = 0; border <= 6; ++border) {
        SCOPED_TRACE("border style " + std::to_string(border));
        toolkit::SetLabelBorder(Printed, "framed", border);
        const Placement placement = PlacementOf("framed");
        const HWND label = toolkit::ControlHandle(Printed, "framed");

        const Canvas printed(ClientSize().cx, ClientSize().cy, Marker);
        toolkit::PrintWindowInto(Printed, printed.Dc());

        RECT inside{0, 0, placement.Outer.right - placement.Outer.left, placement.Outer.bottom - placement.Outer.top};
        const Canvas frame(inside.right, inside.bottom, Marker);
        toolkit::DrawControlFrame(frame.Dc(), inside, static_cast<DWORD>(GetWindowLongA(label, GWL_STYLE)),
                                  static_cast<DWORD>(GetWindowLongA(label, GWL_EXSTYLE)));
        EXPECT_EQ(inside.left, placement.Client.left - placement.Outer.left);
        EXPECT_EQ(inside.top, placement.Client.top - placement.Outer.top);
        EXPECT_EQ(inside.right - inside.left, placement.Client.right - placement.Client.left);
        EXPECT_EQ(inside.bottom - inside.top, placement.Client.bottom - placement.Client.top);

        const int width = placement.Client.right - placement.Client.left;
        const int height = placement.Client.bottom - placement.Client.top;
        const Canvas own(width, height, Marker);
        toolkit::PaintLabelWindow(label, own.Dc());
        int different = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (printed.Pixel(placement.Client.left + x, placement.Client.top + y) != own.Pixel(x, y)) ++different;
            }
        }
        EXPECT_EQ(different, 0) << "pixels of the client area printed otherwise than the label paints them";
        // The frame, where there is one, is printed as drawn.
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                if (frame.Pixel(x, y) == Marker) continue;
                ASSERT_EQ(printed.Pixel(placement.Outer.left + x, placement.Outer.top + y), frame.Pixel(x, y))
                    << "frame pixel " << x << ", " << y;
            }
        }
    }
}

}  // namespace
