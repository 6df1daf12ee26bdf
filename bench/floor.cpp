// The floor program: the least a Win32 program does to show what notice
// shows first. It starts GDI+, creates one layered pop-up, paints the same
// scroll picture onto it (520 x 670, per-pixel alpha, opacity 220, centred)
// and runs a message loop until the window is closed (WM_CLOSE), then shuts
// GDI+ down and ends with exit code 0. The benchmarks measure notice
// against it.
//
//   floor.exe [--tick] [--second-window | --design]
//
//   --tick           also keep a one-second timer that does nothing, as
//                    notice keeps its countdown timer
//   --second-window  also show the second window that notice must show
//                    before its scroll is visible: an owned, layered pop-up
//                    over the picture, magenta and made see-through by colour
//                    key, shown first, as notice shows its own; it draws a
//                    title and a paragraph where notice's default places put
//                    them, in the faces and sizes of notice's defaults,
//                    lowered and raised once the picture is shown so that it
//                    stays above it on the X server under Wine
//   --design         the second window, and all else notice's design makes
//                    it do before its scroll is visible (floor_design.h): the
//                    settings lookups, the program icon on both windows, the
//                    five controls as child windows drawing the texts; run it
//                    from a folder with notice's config.ini and notice.txt
//
// Its start-up phases are marked as notice's are (toolkit/startup_phases.h),
// for the benchmark's build of it that records them.
#include <windows.h>

#include <cstring>

#include "backdrop/backdrop_image.h"
#include "backdrop/gdiplus_objects.h"
#include "floor_design.h"
#include "floor_paint.h"
#include "toolkit/startup_phases.h"
#include "toolkit/unique_handles.h"

namespace {

constexpr char FloorClass[] = "NoticeBenchFloor";
constexpr char SecondClass[] = "NoticeBenchFloorSecond";
constexpr BYTE FloorOpacity = 220;
constexpr COLORREF KeyColour = RGB(255, 0, 255);
constexpr BYTE UnusedKeyAlpha = 200;  // ignored: only LWA_COLORKEY is given
// What the second window draws, and where (notice's default places).
constexpr char TitleText[] = "公告";
constexpr RECT TitlePlace{108, 91, 108 + 304, 91 + 56};
constexpr char TitleFace[] = "楷体_GB2312";
constexpr int TitlePoints = 28;
constexpr char BodyText[] =
    "各位同事：本周六（12 月 13 日）上午 9:00 至 12:00 进行网络设备升级，期间公司内网、邮件和打印服务将"
    "暂停使用。请提前保存好工作文件，下班前关闭电脑。如有问题请拨打电话 8001。";
constexpr RECT BodyPlace{52, 184, 52 + 416, 184 + 390};
constexpr char BodyFace[] = "宋体";
constexpr int BodyPoints = 12;
constexpr UINT_PTR TickTimer = 1;
constexpr UINT TickMilliseconds = 1000;

void DrawIn(HDC dc, const char* text, RECT place, const char* face, int points, UINT format) {
    const toolkit::UniqueFont font(CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, 0, 0, 0,
                                               0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, face));
    const toolkit::ScopedSelect selected(dc, font.get());
    DrawTextA(dc, text, -1, &place, format);
}

void PaintTexts(HWND window) {
    PAINTSTRUCT paint;
    if (HDC dc = BeginPaint(window, &paint)) {
        SetBkMode(dc, TRANSPARENT);
        DrawIn(dc, TitleText, TitlePlace, TitleFace, TitlePoints, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        DrawIn(dc, BodyText, BodyPlace, BodyFace, BodyPoints, DT_WORDBREAK);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK SecondProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PaintTexts(window);
    return 0;
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// GDI+ from start-up to shutdown.
class GdiplusSession {
public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(token_); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

GdiplusSession StartGdiplus() {
    const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::GraphicsStart);
    return GdiplusSession();
}

// (No option is part of another.)
bool HasOption(const char* commandLine, const char* option) { return std::strstr(commandLine, option) != nullptr; }

bool Register(HINSTANCE instance, const char* name, HBRUSH background, WNDPROC procedure) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

// The see-through window over the picture, owned by it, at its place; it
// draws the texts itself, or leaves them to its children.
HWND CreateSecondWindow(HINSTANCE instance, HWND owner, bool drawsTexts) {
    using toolkit::StartupPhase;
    const toolkit::StartupPhaseScope phase(StartupPhase::OwnedWindow);
    // The class keeps the brush until the process ends.
    if (!Register(instance, SecondClass, CreateSolidBrush(KeyColour), drawsTexts ? SecondProcedure : DefWindowProcA)) {
        return nullptr;
    }
    RECT place;
    GetWindowRect(owner, &place);
    const HWND second = CreateWindowExA(WS_EX_LAYERED, SecondClass, "", WS_POPUP, place.left, place.top,
                                        place.right - place.left, place.bottom - place.top, owner, nullptr,
                                        instance, nullptr);
    if (second) SetLayeredWindowAttributes(second, KeyColour, UnusedKeyAlpha, LWA_COLORKEY);
    return second;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    using toolkit::StartupPhase;
    // Everything before this line is the process's and the runtime's start.
    toolkit::EnterStartupPhase(StartupPhase::Other);
    const bool designed = HasOption(commandLine, "--design");
    const bool secondWindow = designed || HasOption(commandLine, "--second-window");
    design::DesignedParts parts;
    if (designed) design::ReadStartupSettings();
    const GdiplusSession gdiplus = StartGdiplus();

    HWND window = nullptr;
    {
        const toolkit::StartupPhaseScope phase(StartupPhase::TopWindow);
        if (!Register(instance, FloorClass, nullptr, FloorProcedure)) return 1;
        window = CreateWindowExA(WS_EX_LAYERED, FloorClass, "floor", designed ? design::ScrollWindowStyle : WS_POPUP,
                                 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
        if (window && designed) design::DressScrollWindow(window, parts);
    }
    if (!window) return 1;
    bool painted = false;
    {
        const toolkit::StartupPhaseScope phase(StartupPhase::LayeredPicture);
        painted = baseline::PaintPicture(window, BackdropImage, BackdropImageSize, FloorOpacity);
    }
    if (!painted) {
        DestroyWindow(window);
        return 1;
    }
    HWND second = secondWindow ? CreateSecondWindow(instance, window, !designed) : nullptr;
    if (second && designed) {
        const toolkit::StartupPhaseScope phase(StartupPhase::OwnedWindow);
        if (!design::FurnishSecondWindow(instance, second, parts)) second = nullptr;
    }
    if (secondWindow && !second) {
        DestroyWindow(window);
        return 1;
    }
    {
        const toolkit::StartupPhaseScope phase(StartupPhase::FirstShow);
        if (second) ShowWindow(second, SW_SHOW);
        ShowWindow(window, SW_SHOW);
        if (second) design::KeepSecondWindowAbove(second);
    }
    toolkit::EndStartup();
    if (HasOption(commandLine, "--tick")) SetTimer(window, TickTimer, TickMilliseconds, nullptr);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
