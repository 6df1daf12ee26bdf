// Creating a top-level window from its definition: the styles it resolves
// to, where it starts, and the size it keeps.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/message_loop.h"
#include "toolkit/toolkit.h"
#include "toolkit/live_window.h"
#include "toolkit_support.h"

namespace {

using toolkit::WindowDefinition;

// Like the program's backdrop: ownerless, no border, both window buttons on.
WindowDefinition BackdropLike() {
    // 520 by 670 is the size the live test checks the client area against, and that test reads the
    // non-ASCII caption back.
    WindowDefinition window = toolkitsupport::TestWindow("BackdropLike", 520, 670);
    window.Caption = "公告";
    window.MaxButton = true;
    window.MinButton = true;
    return window;
}

// Like the program's content window: owned, no border, no window buttons.
WindowDefinition ContentLike() { return toolkitsupport::TestWindow("ContentLike", 520, 670); }

struct StyleCase {
    const char* Name;
    WindowDefinition Window;
    // Owned selects whether styles are resolved as for an owned window; Style and ExStyle are the
    // exact expected values.
    bool Owned;
    DWORD Style;
    DWORD ExStyle;
};

// Builds a window with one combination of border, caption and control box for the style table.
WindowDefinition WithBorder(toolkit::WindowBorder border, const char* caption, bool controlBox) {
    WindowDefinition window = toolkitsupport::TestWindow("Bordered");
    window.Border = border;
    window.Caption = caption;
    window.ControlBox = controlBox;
    return window;
}

WindowDefinition OnTop() {
    WindowDefinition window = toolkitsupport::TestWindow("OnTop");
    window.AlwaysOnTop = true;
    return window;
}

class ResolvedStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(ResolvedStyles, AreExactlyThoseOfTheDefinition) {
    const StyleCase& c = GetParam();
    // Resolves the styles without creating a window and compares for equality, so any extra bit
    // fails.
    const toolkit::WindowStyles styles = toolkit::ResolveWindowStyles(c.Window, c.Owned);
    EXPECT_EQ(styles.Style, c.Style);
    EXPECT_EQ(styles.ExStyle, c.ExStyle);
}

// Being owned adds WS_POPUP and keeps the window buttons. No border drops the caption bar whatever
// the caption and control box. A single border adds WS_CAPTION when there is a caption or a
// control box, and adds WS_SYSMENU only with the control box. AlwaysOnTop shows only in the
// extended style.
INSTANTIATE_TEST_SUITE_P(
    WindowCreation, ResolvedStyles,
    ::testing::Values(
        StyleCase{"Ownerless", BackdropLike(), false, WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
        StyleCase{"Owned", ContentLike(), true, WS_POPUP | WS_CLIPCHILDREN, 0},
        StyleCase{"OwnedKeepsWindowButtons", BackdropLike(), true,
                  WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
        StyleCase{"NoBorderNoCaptionBarWhateverTheControlBox",
                  WithBorder(toolkit::WindowBorder::None, "caption", true), false, WS_CLIPCHILDREN, 0},
        StyleCase{"SingleBorderWithControlBox", WithBorder(toolkit::WindowBorder::Single, "", true), false,
                  WS_CLIPCHILDREN | WS_BORDER | WS_CAPTION | WS_SYSMENU, 0},
        StyleCase{"SingleBorderCaptionOnly", WithBorder(toolkit::WindowBorder::Single, "caption", false), false,
                  WS_CLIPCHILDREN | WS_BORDER | WS_CAPTION, 0},
        StyleCase{"SingleBorderNothingToShow", WithBorder(toolkit::WindowBorder::Single, "", false), false,
                  WS_CLIPCHILDREN | WS_BORDER, 0},
        StyleCase{"AlwaysOnTop", OnTop(), false, WS_CLIPCHILDREN, WS_EX_TOPMOST}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.Name); });

// ---- live windows -----------------------------------------------------------------------

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); }
// The LONG_PTR is cut to its low 32 bits, where the style flags sit.
DWORD ExStyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)); }

// Windows forces WS_CLIPSIBLINGS on every overlapped window, and showing
// adds WS_VISIBLE: neither is the definition's.
constexpr DWORD SystemBits = WS_CLIPSIBLINGS | WS_VISIBLE;

// Namespace-scope definitions shared by two tests; each test's DestroyAtEnd removes their windows
// before it ends.
const WindowDefinition LiveBackdrop = BackdropLike();
const WindowDefinition LiveContent = ContentLike();

TEST(WindowCreation, LoadedWindowsHaveTheirStylesAndNoCaptionBar) {
    // The owned window is listed first, so it is destroyed before its owner.
    toolkitsupport::DestroyAtEnd cleanup({&LiveContent, &LiveBackdrop});
    ASSERT_TRUE(toolkit::LoadWindow(LiveBackdrop));
    // The second argument makes the backdrop the content window's owner.
    ASSERT_TRUE(toolkit::LoadWindow(LiveContent, &LiveBackdrop));
    const HWND backdrop = toolkit::WindowHandle(LiveBackdrop);
    const HWND content = toolkit::WindowHandle(LiveContent);

    // The system bits are masked off so only the definition's bits are compared.
    EXPECT_EQ(StyleOf(backdrop) & ~SystemBits, static_cast<DWORD>(WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(ExStyleOf(backdrop), 0u);
    EXPECT_EQ(StyleOf(content) & ~SystemBits, static_cast<DWORD>(WS_POPUP | WS_CLIPCHILDREN));
    EXPECT_EQ(ExStyleOf(content), 0u);
    EXPECT_EQ(GetWindow(content, GW_OWNER), backdrop);
    EXPECT_EQ(GetWindow(backdrop, GW_OWNER), nullptr);

    // Without a caption bar or frame the client area is the whole window.
    RECT client;
    GetClientRect(backdrop, &client);
    // The client area equals the 520 by 670 design size.
    EXPECT_EQ(client.right, 520);
    EXPECT_EQ(client.bottom, 670);
    EXPECT_EQ(toolkit::WindowCaption(LiveBackdrop), "公告");
}

struct SizeCase {
    const char* Name;
    int Width;
    int Height;
};

class CentredWindow : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CentredWindow, StartsInTheMiddleOfThePrimaryScreenTruncated) {
    const SizeCase& c = GetParam();
    // Static, like the other live definitions, and reassigned for each case. Left and Top of 50
    // are set to show that a centred start ignores them.
    static WindowDefinition window;
    window = toolkitsupport::TestWindow("Centred", c.Width, c.Height);
    window.Common.Left = 50;
    window.Common.Top = 50;
    toolkitsupport::DestroyAtEnd cleanup({&window});
    ASSERT_TRUE(toolkit::LoadWindow(window));

    // Doubles keep the half pixel of an odd difference until std::trunc. trunc rounds toward zero,
    // so a negative half goes up where floor would go down.
    const double screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const double screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(toolkit::WindowLeft(window), static_cast<int>(std::trunc((screenWidth - c.Width) / 2)));
    EXPECT_EQ(toolkit::WindowTop(window), static_cast<int>(std::trunc((screenHeight - c.Height) / 2)));
    // The design size, even where the system would have a captioned window
    // larger than that.
    EXPECT_EQ(toolkit::WindowWidth(window), c.Width);
    EXPECT_EQ(toolkit::WindowHeight(window), c.Height);
}

INSTANTIATE_TEST_SUITE_P(WindowCreation, CentredWindow,
                         ::testing::Values(SizeCase{"EvenDifference", 520, 670}, SizeCase{"OddDifference", 521, 671},
                                           SizeCase{"Tiny", 9, 7},
                                           // Wider and taller than the screen: -1.5 is truncated to -1.
                                           SizeCase{"LargerThanScreen", 1027, 771}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.Name); });

TEST(WindowCreation, ManualStartPositionUsesDesignLeftAndTop) {
    // {37, 21, 137, 81} is a 100 by 60 window at 37, 21.
    static const WindowDefinition window = toolkitsupport::PlacedWindow("Manual", RECT{37, 21, 137, 81});
    toolkitsupport::DestroyAtEnd cleanup({&window});
    ASSERT_TRUE(toolkit::LoadWindow(window));
    EXPECT_EQ(toolkit::WindowLeft(window), 37);
    EXPECT_EQ(toolkit::WindowTop(window), 21);
}

TEST(WindowCreation, CaptionIsTheWindowText) {
    static const WindowDefinition window = BackdropLike();
    toolkitsupport::DestroyAtEnd cleanup({&window});
    ASSERT_TRUE(toolkit::LoadWindow(window));
    toolkit::SetWindowCaption(window, "重要通知");
    char text[32] = "";
    // Reads the HWND's own text, so the toolkit's stored caption alone would not pass; the 32-byte
    // buffer holds the text and its terminator.
    GetWindowTextA(toolkit::WindowHandle(window), text, sizeof text);
    EXPECT_STREQ(text, "重要通知");
    EXPECT_EQ(toolkit::WindowCaption(window), "重要通知");
}

TEST(WindowCreation, WindowOffTheTaskbarIsOwnedByAHiddenToolWindowThatGoesWithIt) {
    static const WindowDefinition window = [] {
        WindowDefinition w = BackdropLike();
        w.ShowInTaskbar = false;
        return w;
    }();
    // No DestroyAtEnd here: the test destroys the window itself to see the hidden owner go with
    // it.
    ASSERT_TRUE(toolkit::LoadWindow(window));
    const HWND handle = toolkit::WindowHandle(window);
    const HWND owner = GetWindow(handle, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    // The owner must carry WS_EX_TOOLWINDOW and stay hidden.
    EXPECT_NE(GetWindowLongPtrA(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_FALSE(IsWindowVisible(owner));
    // Still an overlapped window: the hidden owner is not an owner given by a load.
    EXPECT_EQ(StyleOf(handle) & WS_POPUP, 0u);
    DestroyWindow(handle);
    // Processes the messages the destruction queued before checking that the owner is gone.
    toolkit::ProcessPendingMessages();
    EXPECT_FALSE(IsWindow(owner));
}

HICON IconOf(HWND window, WPARAM which) {
    // Returns the icon handle the window holds; no new icon is made.
    return reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, which, 0));
}

// The width of a live icon, or 0 once it has been destroyed.
LONG IconWidth(HICON icon) {
    // GetIconInfo hands back new mask and colour bitmaps, which are deleted here before returning.
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    // A non-square colour bitmap yields -1, so it can never match an expected size.
    return colour.bmWidth == colour.bmHeight ? colour.bmWidth : -1;
}

// Expected widths: 32 for the big icon, 16 for the small.
constexpr std::pair<WPARAM, LONG> IconSizes[] = {{ICON_BIG, 32}, {ICON_SMALL, 16}};

// The test program carries the program's resources, DEFAULT_ICON included.
TEST(WindowCreation, ProgramIconIsSetBigAndSmall) {
    static const WindowDefinition window = ContentLike();
    toolkitsupport::DestroyAtEnd cleanup({&window});
    ASSERT_TRUE(toolkit::LoadWindow(window));
    for (const auto& [which, size] : IconSizes) EXPECT_EQ(IconWidth(IconOf(toolkit::WindowHandle(window), which)), size);
}

// The owned window shows its owner's icons rather than loading them again,
// and neither window's going takes them from the other.
TEST(WindowCreation, OwnedWindowSharesItsOwnersIcons) {
    toolkitsupport::DestroyAtEnd cleanup({&LiveContent, &LiveBackdrop});
    // Both windows are loaded afresh in each pass; the second pass destroys them in the opposite
    // order.
    for (bool ownedGoesFirst : {true, false}) {
        SCOPED_TRACE(ownedGoesFirst ? "owned window destroyed first" : "owner destroyed first");
        ASSERT_TRUE(toolkit::LoadWindow(LiveBackdrop));
        ASSERT_TRUE(toolkit::LoadWindow(LiveContent, &LiveBackdrop));
        const HWND backdrop = toolkit::WindowHandle(LiveBackdrop);
        const HWND content = toolkit::WindowHandle(LiveContent);
        for (const auto& [which, size] : IconSizes) {
            // The owned window must hold the same handles as its owner, not copies.
            EXPECT_EQ(IconOf(content, which), IconOf(backdrop, which));
            EXPECT_EQ(IconWidth(IconOf(content, which)), size);
        }
        if (ownedGoesFirst) {
            // Kept before the owned window goes, so IconWidth reports 0 if the handle was
            // destroyed with it.
            const HICON big = IconOf(backdrop, ICON_BIG);
            DestroyWindow(content);
            EXPECT_EQ(IconWidth(big), 32) << "the owner's icon went with the owned window";
        }
        // Destroying an owner also destroys the windows it owns, so in the second pass this
        // removes both.
        DestroyWindow(backdrop);
        toolkit::ProcessPendingMessages();
    }
}

// Every size the icon holds loads as itself, the largest from a PNG image
// that Windows decodes on its own: the page stands free, its corners fully
// transparent and its inside fully opaque.
TEST(ProgramIcon, LoadsWithItsAlphaAtEverySizeItHolds) {
    // Each size is requested exactly. With no LR_SHARED flag, the icon must be destroyed at the
    // end of the pass.
    for (const int size : {128, 64, 48, 32, 16}) {
        const HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
        BITMAP colour{};
        GetObjectA(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        EXPECT_EQ(colour.bmBitsPixel, 32) << size;

        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = size;
        // A negative height asks for top-down rows, so pixels.front() is the top left corner.
        format.bmiHeader.biHeight = -size;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        std::vector<RGBQUAD> pixels(size * size);
        const HDC screen = GetDC(nullptr);
        // GetDIBits returns the number of scan lines copied, which is size when the whole bitmap
        // was read.
        EXPECT_EQ(GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS), size);
        ReleaseDC(nullptr, screen);
        // rgbReserved carries the alpha of a 32-bit icon.
        const auto transparent = std::count_if(pixels.begin(), pixels.end(), [](RGBQUAD p) { return p.rgbReserved == 0; });
        const auto opaque = std::count_if(pixels.begin(), pixels.end(), [](RGBQUAD p) { return p.rgbReserved == 255; });
        EXPECT_EQ(pixels.front().rgbReserved, 0) << size << ": the top left corner";
        EXPECT_GT(transparent, 0) << size;
        // More than half the pixels must be fully opaque; at 16 that means over 128 of 256.
        EXPECT_GT(opaque, size * size / 2) << size << ": the page";

        // The bitmap copies from GetIconInfo and the loaded icon are freed in each pass.
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
}

}  // namespace
