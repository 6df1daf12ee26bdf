// The toolkit's top-level window: its state, the rules that resolve its
// definition before it is created, its window procedure, and finding it from
// its handle or its definition. Loading and creating it is window_load.cpp,
// its messages window_procedure.cpp, its properties window_properties.cpp.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/definitions.h"
#include "toolkit/unique_handles.h"

namespace toolkit {

// The program icon at the two sizes a window shows. A window loaded with an
// owner shares its owner's: loading the same icon again for every window is
// start-up time spent for nothing.
struct ProgramIcons {
    UniqueIcon Big;
    UniqueIcon Small;
};

// Owned by its native window from WM_NCCREATE to WM_NCDESTROY.
struct LiveWindow {
    const WindowDefinition* Definition = nullptr;
    HWND Handle = nullptr;
    HWND Owner = nullptr;  // the owner the load was given
    // A window kept off the taskbar is owned by a hidden tool window of its
    // own, which goes when the window goes.
    HWND HiddenOwner = nullptr;
    COLORREF BackColour = DefaultColour;
    // Held back until the load raises Created: creating the window and then
    // taking its caption bar away both send WM_MOVE and WM_SIZE.
    bool RaisesMoveAndSizeEvents = false;
    bool DestroyRequested = false;
    // The window shows these until it is gone, so it keeps them.
    std::shared_ptr<const ProgramIcons> Icons;
    // Its controls as created, so that finding one by name costs no walk
    // over the window's children (each step of which is a round trip to
    // the window server under Wine).
    std::vector<HWND> Controls;
};

// ---- before creation: pure, so the rules can be checked alone ----------------

struct WindowStyles {
    DWORD Style = 0;
    DWORD ExStyle = 0;
};

// The four style bits that creation sets to exactly what the definition
// gives (a new overlapped window gets a caption bar from the system).
constexpr DWORD CaptionBits = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

WindowStyles ResolveWindowStyles(const WindowDefinition& definition, bool owned);

// Top-left corner of the outer rectangle: centred on a screen of the given
// size, or the design left and top.
POINT StartingPoint(const WindowDefinition& definition, int screenWidth, int screenHeight);

// ---- the window procedure ----------------------------------------------------

// Posted to a window whose destruction was requested (RequestDestroy). A
// message of the toolkit's own classes, so any WM_USER number will do.
constexpr UINT DestroyRequestMessage = WM_USER + 0x0D1E;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- finding live windows ----------------------------------------------------

// nullptr unless `window` is a live toolkit top-level window.
LiveWindow* LiveWindowFromHandle(HWND window);

// The first live window of this thread made from `definition`, or nullptr.
// Found by walking the thread's windows, so nothing has to be remembered
// about which windows are loaded.
LiveWindow* FindLiveWindow(const WindowDefinition& definition);

// Whether the thread still has any live toolkit window.
bool AnyLiveWindow();

}  // namespace toolkit
