// Properties of live controls, found by their window's definition and name.
#include "toolkit/label_window.h"
#include "toolkit/live_control.h"
#include "toolkit/live_window.h"
#include "toolkit/native_window.h"
#include "toolkit/property_limits.h"
#include "toolkit/timer_window.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

namespace toolkit {
namespace {

// Every named operation below goes through here. A window with no live instance gives null
// silently. A missing control name is traced, with a null name printed as (null). Callers then do
// nothing, or read a zero or an empty value.
LiveControl* Control(const WindowDefinition& window, const char* name) {
    const LiveWindow* live = FindLiveWindow(window);
    if (!live) return nullptr;
    LiveControl* control = FindControl(live->Controls, name);
    if (!control) {
        Trace("window %s has no control named \"%s\": the operation on it does nothing", window.Name,
              name ? name : "(null)");
    }
    return control;
}

// Narrows a found control to a label by its handle. A control that exists but is no label is
// traced and gives null.
LabelWindow* Label(const WindowDefinition& window, const char* name) {
    const LiveControl* control = Control(window, name);
    if (!control) return nullptr;
    LabelWindow* label = LabelFromHandle(control->Handle);
    if (!label) Trace("control \"%s\" of window %s is no label: the label operation does nothing", name, window.Name);
    return label;
}

// The same narrowing as Label, for timers.
TimerWindow* Timer(const WindowDefinition& window, const char* name) {
    const LiveControl* control = Control(window, name);
    if (!control) return nullptr;
    TimerWindow* timer = TimerFromHandle(control->Handle);
    if (!timer) Trace("control \"%s\" of window %s is no timer: the timer operation does nothing", name, window.Name);
    return timer;
}

// Writes one geometry value (already clamped) and moves the window to match.
void Place(const WindowDefinition& window, const char* name, int LiveControl::*field, int value) {
    LiveControl* control = Control(window, name);
    if (!control) return;
    // The field is stored before MoveWindow, so the move uses all four stored values. Setting
    // Width to 200 moves the window with its stored Left, Top and Height and the new width of 200,
    // and repaints it (TRUE).
    control->*field = value;
    MoveWindow(control->Handle, control->Left, control->Top, control->Width, control->Height, TRUE);
}

int Read(const WindowDefinition& window, const char* name, int LiveControl::*field) {
    const LiveControl* control = Control(window, name);
    // A missing window or control reads as 0, the same as a stored 0.
    return control ? control->*field : 0;
}

// Changes one painting property of a label and repaints it.
template <typename Change>
void ChangeLook(const WindowDefinition& window, const char* name, Change change) {
    LabelWindow* label = Label(window, name);
    if (!label) return;
    // The look is changed in place, then the label is repainted at once so the change shows.
    change(label->Look);
    RepaintNow(label->Handle);
}

}  // namespace

void SetControlLeft(const WindowDefinition& window, const char* control, int left) {
    // Positions and sizes are clamped by their own limits before they reach Place, so only clamped
    // values are stored.
    Place(window, control, &LiveControl::Left, ClampPosition(left));
}
void SetControlTop(const WindowDefinition& window, const char* control, int top) {
    Place(window, control, &LiveControl::Top, ClampPosition(top));
}
void SetControlWidth(const WindowDefinition& window, const char* control, int width) {
    Place(window, control, &LiveControl::Width, ClampSize(width));
}
void SetControlHeight(const WindowDefinition& window, const char* control, int height) {
    Place(window, control, &LiveControl::Height, ClampSize(height));
}
// Getters return the values stored in the live control, not values queried from the window.
int ControlLeft(const WindowDefinition& window, const char* control) {
    return Read(window, control, &LiveControl::Left);
}
int ControlTop(const WindowDefinition& window, const char* control) { return Read(window, control, &LiveControl::Top); }
int ControlWidth(const WindowDefinition& window, const char* control) {
    return Read(window, control, &LiveControl::Width);
}
int ControlHeight(const WindowDefinition& window, const char* control) {
    return Read(window, control, &LiveControl::Height);
}

void SetControlVisible(const WindowDefinition& window, const char* control, bool visible) {
    LiveControl* live = Control(window, control);
    if (!live) return;
    // The stored flag is set first, and ShowControlAsSet then shows or hides the window according
    // to it.
    live->Visible = visible;
    ShowControlAsSet(*live);
}

bool ControlVisible(const WindowDefinition& window, const char* control) {
    const LiveControl* live = Control(window, control);
    // A missing control reads as hidden.
    return live && live->Visible;
}

HWND ControlHandle(const WindowDefinition& window, const char* control) {
    const LiveControl* live = Control(window, control);
    return live ? live->Handle : nullptr;
}

void SetLabelBorder(const WindowDefinition& window, const char* label, int border) {
    // Border changes go through ApplyLabelBorder, not through ChangeLook.
    if (LabelWindow* live = Label(window, label)) ApplyLabelBorder(*live, border);
}

int LabelBorderStyle(const WindowDefinition& window, const char* label) {
    const LabelWindow* live = Label(window, label);
    // Gives the stored border as its int value, and 0 (None) for a missing label.
    return live ? static_cast<int>(live->Look.Border) : 0;
}

void SetLabelTextColour(const WindowDefinition& window, const char* label, COLORREF colour) {
    ChangeLook(window, label, [colour](LabelLook& look) { look.TextColour = colour; });
}

COLORREF LabelTextColour(const WindowDefinition& window, const char* label) {
    const LabelWindow* live = Label(window, label);
    return live ? live->Look.TextColour : 0;
}

void SetLabelFont(const WindowDefinition& window, const char* label, const LOGFONTA& font) {
    ChangeLook(window, label, [&font](LabelLook& look) {
        // HasFont marks the stored LOGFONTA as set, so LabelFont reports false until a font has
        // been set this way.
        look.HasFont = true;
        look.Font = font;
    });
}

bool LabelFont(const WindowDefinition& window, const char* label, LOGFONTA* font) {
    const LabelWindow* live = Label(window, label);
    if (!live || !live->Look.HasFont) return false;
    // font may be null to test only whether a font is set.
    if (font) *font = live->Look.Font;
    return true;
}

void SetLabelCaption(const WindowDefinition& window, const char* label, const std::string& caption) {
    // The label repaints itself on WM_SETTEXT.
    if (const LabelWindow* live = Label(window, label)) SetWindowTextA(live->Handle, caption.c_str());
}

std::string LabelCaption(const WindowDefinition& window, const char* label) {
    const LabelWindow* live = Label(window, label);
    // The caption is read back from the window text, not from the label's stored caption.
    return live ? WindowText(live->Handle) : std::string();
}

void SetLabelMatte(const WindowDefinition& window, const char* label, const std::vector<COLORREF>& rows) {
    // The rows are copied into the look, so the caller's vector may change afterwards without
    // effect.
    ChangeLook(window, label, [&rows](LabelLook& look) { look.Matte = rows; });
}

std::vector<COLORREF> LabelMatte(const WindowDefinition& window, const char* label) {
    const LabelWindow* live = Label(window, label);
    return live ? live->Look.Matte : std::vector<COLORREF>();
}

void SetTimerPeriod(const WindowDefinition& window, const char* timer, int period) {
    // The period goes through SetPeriod rather than being written to Period directly.
    if (TimerWindow* live = Timer(window, timer)) SetPeriod(*live, period);
}

int TimerPeriod(const WindowDefinition& window, const char* timer) {
    const TimerWindow* live = Timer(window, timer);
    // A missing timer reads 0, the same as a stopped one.
    return live ? live->Period : 0;
}

}  // namespace toolkit
