// Loading a top-level window from its definition: resolving its styles and
// place, creating it and its controls, raising the load's events in the
// order that handlers rely on, and showing it.
#include <memory>
#include <vector>

#include "toolkit/exception_boundary.h"
#include "toolkit/label_window.h"
#include "toolkit/live_control.h"
#include "toolkit/live_window.h"
#include "toolkit/native_window.h"
#include "toolkit/offscreen.h"
#include "toolkit/picture_button.h"
#include "toolkit/startup_phases.h"
#include "toolkit/timer_window.h"
#include "toolkit/toolkit.h"

namespace toolkit {
namespace {

DWORD FrameStyle(WindowBorder border) {
    switch (border) {
    case WindowBorder::None: return 0;
    case WindowBorder::Single: return WS_BORDER;
    case WindowBorder::Sizable: return WS_THICKFRAME;
    case WindowBorder::Dialog: return WS_DLGFRAME;
    }
    return 0;
}

}  // namespace

WindowStyles ResolveWindowStyles(const WindowDefinition& definition, bool owned) {
    WindowStyles styles;
    styles.Style = WS_CLIPCHILDREN | FrameStyle(definition.Border);
    // Without a border there is no caption bar, whatever the caption and the
    // control box say.
    if (definition.Border != WindowBorder::None) {
        if (definition.ControlBox || (definition.Caption && *definition.Caption)) styles.Style |= WS_CAPTION;
        if (definition.ControlBox) styles.Style |= WS_SYSMENU;
    }
    if (definition.MaxButton) styles.Style |= WS_MAXIMIZEBOX;
    if (definition.MinButton) styles.Style |= WS_MINIMIZEBOX;
    if (owned) {
        // The two top bits say overlapped, pop-up or child.
        styles.Style = (styles.Style & ~(WS_POPUP | WS_CHILD)) | WS_POPUP;
    }
    if (definition.AlwaysOnTop) styles.ExStyle |= WS_EX_TOPMOST;
    return styles;
}

POINT StartingPoint(const WindowDefinition& definition, int screenWidth, int screenHeight) {
    if (definition.Start != StartPosition::CentreScreen) return POINT{definition.Common.Left, definition.Common.Top};
    return POINT{CentredStart(screenWidth, definition.Common.Width),
                 CentredStart(screenHeight, definition.Common.Height)};
}

namespace {

constexpr int BigIconSize = 32;
constexpr int SmallIconSize = 16;

const char* ClassNameFor(const WindowDefinition& definition) {
    return definition.ClassName && *definition.ClassName ? definition.ClassName : DefaultWindowClass;
}

// Windows gives every new overlapped window a caption bar; this takes it
// (and whatever else the definition does not ask for) away again. A pop-up
// gets none, and its unchanged frame needs no recomputing.
void SetCaptionBits(HWND window, DWORD style) {
    if (ReplaceStyleBits(window, GWL_STYLE, CaptionBits, style)) RefreshFrame(window);
}

// Creation may have given the window another size (the system's minimum
// size of a captioned window, for one).
void FitOuterRectangle(HWND window, POINT origin, int width, int height) {
    RECT outer;
    GetWindowRect(window, &outer);
    if (outer.right - outer.left != width || outer.bottom - outer.top != height) {
        MoveWindow(window, origin.x, origin.y, width, height, TRUE);
    }
}

// An ownerless window kept off the taskbar gets a hidden tool window as its
// owner: the taskbar shows neither owned windows nor tool windows.
HWND CreateHiddenOwner() {
    return CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

UniqueIcon LoadProgramIcon(int size) {
    return UniqueIcon(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size,
                                                    size, LR_DEFAULTCOLOR)));
}

std::shared_ptr<const ProgramIcons> LoadProgramIcons() {
    auto icons = std::make_shared<ProgramIcons>();
    icons->Big = LoadProgramIcon(BigIconSize);
    icons->Small = LoadProgramIcon(SmallIconSize);
    return icons;
}

// Shared, not borrowed: whichever of the owner and the owned window goes
// last frees the icons, so neither shows a destroyed icon meanwhile.
void SetProgramIcons(LiveWindow& live) {
    const LiveWindow* owner = live.Owner ? LiveWindowFromHandle(live.Owner) : nullptr;
    live.Icons = owner && owner->Icons ? owner->Icons : LoadProgramIcons();
    SendMessageA(live.Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(live.Icons->Big.get()));
    SendMessageA(live.Handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(live.Icons->Small.get()));
}

// Creates the window hidden, with the styles, place, icons and font it is to
// have; its controls come after. nullptr when it cannot be created. `owner`
// is the native owner window, or nullptr.
HWND CreateLiveWindow(const WindowDefinition& definition, HWND owner) {
    const char* className = ClassNameFor(definition);
    RegisterToolkitClass(className, WindowProcedure);
    const WindowStyles styles = ResolveWindowStyles(definition, owner != nullptr);
    const POINT origin = StartingPoint(definition, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int width = definition.Common.Width;
    const int height = definition.Common.Height;

    auto state = std::make_unique<LiveWindow>();
    state->Definition = &definition;
    state->Owner = owner;
    state->HiddenOwner = !owner && !definition.ShowInTaskbar ? CreateHiddenOwner() : nullptr;
    state->BackColour = definition.BackColour;
    const HWND hiddenOwner = state->HiddenOwner;
    const HWND window = CreateWindowExA(styles.ExStyle, className, definition.Caption ? definition.Caption : "",
                                       styles.Style | (definition.Common.Disabled ? WS_DISABLED : 0), origin.x,
                                       origin.y, width, height, owner ? owner : hiddenOwner, nullptr,
                                       GetModuleHandleA(nullptr), &state);
    LiveWindow* live = LiveWindowFromHandle(window);
    if (!live) {
        if (window) DestroyWindow(window);
        if (hiddenOwner) DestroyWindow(hiddenOwner);
        return nullptr;
    }

    SetCaptionBits(window, styles.Style);
    FitOuterRectangle(window, origin, width, height);
    SetProgramIcons(*live);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return window;
}

HWND CreateControl(HWND window, const ControlDefinition& control) {
    switch (control.Kind) {
    case ControlKind::Label: return CreateLabelWindow(window, control);
    case ControlKind::PictureButton: return CreatePictureButton(window, control);
    case ControlKind::Timer: return CreateTimerWindow(window, control);
    }
    return nullptr;
}

// Controls are created from the last in z-order to the first, then put in
// their z-order explicitly (topmost first) and shown or hidden as defined,
// without activating anything.
void CreateControls(HWND window, const WindowDefinition& definition) {
    std::vector<HWND> controls(definition.ControlCount);
    for (std::size_t i = definition.ControlCount; i-- > 0;) {
        controls[i] = CreateControl(window, definition.Controls[i]);
    }
    HWND above = HWND_TOP;
    for (HWND control : controls) {
        if (!control) continue;
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
    }
    for (HWND control : controls) {
        if (const LiveControl* live = ControlFromHandle(control)) ShowControlAsSet(*live);
    }
    if (LiveWindow* live = LiveWindowFromHandle(window)) {
        for (HWND control : controls) {
            if (control) live->Controls.push_back(control);
        }
    }
}

struct OwnedWindows {
    HWND Owner;
    std::vector<HWND> Windows;  // top of the z-order first, as EnumThreadWindows gives them
};

BOOL CALLBACK AddIfOwned(HWND window, LPARAM parameter) {
    auto* owned = reinterpret_cast<OwnedWindows*>(parameter);
    if (GetWindow(window, GW_OWNER) == owned->Owner && IsWindowVisible(window) && LiveWindowFromHandle(window)) {
        owned->Windows.push_back(window);
    }
    return TRUE;
}

// Windows keeps owned windows above their owner. Wine on a bare X server
// does not when the owner is shown after them (as a window loaded inside its
// owner's created handler is): the owner is mapped on top of the X stack and
// hides them, although the Win32 z-order still has them above. HWND_TOP
// alone changes nothing for a window already first in the Win32 z-order, so
// each goes to the bottom and back to the top, the lowest one first.
void KeepOwnedWindowsAbove(HWND owner) {
    OwnedWindows owned{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), AddIfOwned, reinterpret_cast<LPARAM>(&owned));
    for (auto window = owned.Windows.rbegin(); window != owned.Windows.rend(); ++window) {
        SetWindowPos(*window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(*window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Raises one event of a window that may be gone by now (a handler can
// destroy it); returns whether the window still exists afterwards.
bool RaiseWhileAlive(HWND window, void (*handler)()) {
    if (!LiveWindowFromHandle(window)) return false;
    CallHandler(handler);
    return LiveWindowFromHandle(window) != nullptr;
}

// The whole load; `show` false stops before the window is shown.
bool Load(const WindowDefinition& definition, const WindowDefinition* owner, bool show) {
    const HWND ownerWindow = owner ? WindowHandle(*owner) : nullptr;
    const HWND window = CreateLiveWindow(definition, ownerWindow);
    if (!window) return false;
    CreateControls(window, definition);

    // From here on every WM_MOVE and WM_SIZE raises its event, including
    // those caused by the created handler itself.
    LiveWindow* live = LiveWindowFromHandle(window);
    if (!live) return false;
    live->RaisesMoveAndSizeEvents = true;
    const WindowEvents& events = definition.Events;
    if (!RaiseWhileAlive(window, events.Created)) return false;
    if (!RaiseWhileAlive(window, events.PositionChanged)) return false;
    if (!RaiseWhileAlive(window, events.SizeChanged)) return false;
    if (show && definition.Common.Visible) {
        const StartupPhaseScope phase(StartupPhase::FirstShow);
        ShowWindow(window, SW_SHOW);
        KeepOwnedWindowsAbove(window);
    }
    return LiveWindowFromHandle(window) != nullptr;
}

}  // namespace

bool LoadWindow(const WindowDefinition& definition, const WindowDefinition* owner) {
    return Load(definition, owner, true);
}

bool LoadWindowHidden(const WindowDefinition& definition, const WindowDefinition* owner) {
    return Load(definition, owner, false);
}

bool IsLoaded(const WindowDefinition& window) { return FindLiveWindow(window) != nullptr; }

HWND WindowHandle(const WindowDefinition& window) {
    const LiveWindow* live = FindLiveWindow(window);
    return live ? live->Handle : nullptr;
}

}  // namespace toolkit
