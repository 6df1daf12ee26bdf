/*
 * Holds the state every live control shares and finds it again from window handles:
 * ControlFromHandle tries each control procedure in turn, and FindControl and SetControlPointer
 * build on it. CreateControlWindow makes the hidden child window, passing the state as its
 * creation parameter; ShowControlAsSet shows it later.
 */
#include "toolkit/live_control.h"

#include <cstring>

#include "toolkit/label_window.h"
#include "toolkit/mouse_pointer.h"
#include "toolkit/picture_button.h"
#include "toolkit/property_limits.h"
#include "toolkit/timer_window.h"
#include "toolkit/window_state.h"

namespace toolkit {

// Only a pointer to the definition is kept, so the definition must outlive the control.
LiveControl::LiveControl(const ControlDefinition& definition)
    : Definition(&definition),
      Left(ClampPosition(definition.Common.Left)),
      Top(ClampPosition(definition.Common.Top)),
      Width(ClampSize(definition.Common.Width)),
      Height(ClampSize(definition.Common.Height)),
      Visible(definition.Common.Visible) {}

LiveControl* ControlFromHandle(HWND control) {
    for (WNDPROC procedure : {LabelProcedure, PictureButtonProcedure, TimerProcedure}) {
        if (LiveControl* live = StateOf<LiveControl>(control, procedure)) return live;
    }
    return nullptr;
}

LiveControl* FindControl(const std::vector<HWND>& controls, const char* name) {
    if (!name) return nullptr;
    for (HWND control : controls) {
        // (A control already destroyed has no state left.)
        LiveControl* live = ControlFromHandle(control);
        // With duplicate names the first control in the list is returned.
        if (live && std::strcmp(live->Definition->Name, name) == 0) return live;
    }
    return nullptr;
}

HWND CreateControlWindow(HWND parent, const char* className, const char* text,
                         std::unique_ptr<LiveControl> state) {
    // WS_VISIBLE is left out, so the window starts hidden; the address of the unique_ptr is the
    // creation parameter, which a label's WM_NCCREATE passes to AdoptState.
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (state->Definition->Common.Disabled ? WS_DISABLED : 0);
    return CreateWindowExA(0, className, text, style, state->Left, state->Top, state->Width, state->Height, parent,
                           nullptr, GetModuleHandleA(nullptr), &state);
}

bool SetControlPointer(HWND control, WPARAM cursorWindow, LPARAM hitTestAndMessage) {
    const LiveControl* live = ControlFromHandle(control);
    return live && SetPointerOver(control, live->Definition->Common.Pointer, cursorWindow, hitTestAndMessage);
}

void ShowControlAsSet(const LiveControl& control) {
    // A timer is only a carrier for WM_TIMER: its window draws nothing.
    const bool show = control.Visible && control.Definition->Kind != ControlKind::Timer;
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(control.Handle, show ? SW_SHOWNA : SW_HIDE);
}

}  // namespace toolkit
