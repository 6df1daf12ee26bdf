// Painting a live window and its controls into a device context of one's
// own. WM_PRINT would be the system's way, but Wine answers only its client
// flags: it neither draws frames nor goes down to the children. So the
// window's background and each control's client area are painted by the
// same code as on screen (WM_ERASEBKGND, WM_PRINTCLIENT), and the frames by
// DrawControlFrame.
#include "toolkit/offscreen.h"

#include "toolkit/toolkit.h"
#include "toolkit/unique_handles.h"

namespace toolkit {
namespace {

// `rect` (screen coordinates) in the client coordinates of `window`.
RECT InClientOf(HWND window, RECT rect) {
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void PrintControl(HWND window, HWND control, HDC dc) {
    RECT outer;
    GetWindowRect(control, &outer);
    outer = InClientOf(window, outer);
    RECT client;
    GetClientRect(control, &client);
    MapWindowPoints(control, window, reinterpret_cast<POINT*>(&client), 2);

    const SavedDcState saved(dc);
    // A control shows nothing outside its own rectangle, frame included.
    IntersectClipRect(dc, outer.left, outer.top, outer.right, outer.bottom);
    RECT frame = outer;
    DrawControlFrame(dc, frame, static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)));
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    OffsetViewportOrgEx(dc, client.left, client.top, nullptr);
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

}  // namespace

void PrintWindowInto(const WindowDefinition& definition, HDC dc) {
    const HWND window = WindowHandle(definition);
    if (!window) return;
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // The window is hidden, so IsWindowVisible says no for every control:
    // what counts is whether the control itself is set visible.
    const HWND top = GetWindow(window, GW_CHILD);
    for (HWND control = top ? GetWindow(top, GW_HWNDLAST) : nullptr; control;
         control = GetWindow(control, GW_HWNDPREV)) {
        if (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) PrintControl(window, control, dc);
    }
}

}  // namespace toolkit
