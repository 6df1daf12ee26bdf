/*
 * Runs the label's native window: LabelProcedure passes every message through CallProcedure to
 * HandleMessage, which adopts the LabelWindow state at WM_NCCREATE and drops it at WM_NCDESTROY.
 * The label keeps a copy of its window text, refreshed after each successful WM_SETTEXT, and
 * paints from its LabelLook through PaintLabel. CreateLabelWindow creates the window, then sets
 * the border bits that ApplyLabelBorder changes later.
 */
#include "toolkit/label_window.h"

#include "toolkit/accessible_facts.h"
#include "toolkit/accessible_object.h"
#include "toolkit/colours.h"
#include "toolkit/exception_boundary.h"
#include "toolkit/unique_handles.h"
#include "toolkit/native_window.h"
#include "toolkit/window_state.h"

namespace toolkit {
namespace {

// Every style bit a border style may set; ApplyLabelBorder clears all of them before setting the
// new style's.
constexpr DWORD BorderExStyles = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
constexpr DWORD BorderStyles = WS_BORDER;

void OnPaint(HWND label) {
    const PaintDc dc(label);
    if (dc.get()) PaintLabelWindow(label, dc.get());
}

// Keeps the label's copy of its caption in step with its window text,
// which `text` has just become.
void RememberCaption(HWND label, const char* text) {
    LabelWindow* live = LabelFromHandle(label);
    if (!live) return;
    // CaptionKnown is false while the copy is replaced, so if assign throws, painting reads the
    // window text back instead. A null name or a resource ordinal counts as empty.
    live->CaptionKnown = false;
    live->Caption.assign(text && !IS_INTRESOURCE(text) ? text : "");
    live->CaptionKnown = true;
}

LRESULT OnNcCreate(HWND label, WPARAM wParam, LPARAM create) {
    // The state is adopted before default processing so RememberCaption can find it; the caption
    // is copied only when DefWindowProc accepted the creation.
    AdoptState<LiveControl>(label, create);
    const LRESULT created = DefWindowProcA(label, WM_NCCREATE, wParam, create);
    if (created) RememberCaption(label, reinterpret_cast<const CREATESTRUCTA*>(create)->lpszName);
    return created;
}

LRESULT OnSetText(HWND label, LPARAM text) {
    // The copy follows only text that was actually set; the repaint happens either way.
    const LRESULT result = DefWindowProcA(label, WM_SETTEXT, 0, text);
    if (result) RememberCaption(label, reinterpret_cast<const char*>(text));
    RepaintNow(label);
    return result;
}

// What a click on the label does, asked for by a screen reader. The
// handler may destroy the label; nothing touches it afterwards.
void OnDefaultAction(HWND label) {
    const LabelWindow* live = LabelFromHandle(label);
    // A disabled label ignores the request.
    if (live && IsWindowEnabled(label)) CallHandler(live->Definition->Events.Activated);
}

LRESULT HandleMessage(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return OnNcCreate(label, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
        OnPaint(label);
        return 0;
    case WM_PRINTCLIENT:
        PaintLabelWindow(label, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETTEXT:
        return OnSetText(label, lParam);
    case WM_SETCURSOR:
        // Without a pointer of its own, the message goes on to default processing.
        if (SetControlPointer(label, wParam, lParam)) return TRUE;
        break;
    case WM_GETOBJECT:
        // A zero answer means the label offers no object of its own, so default processing
        // answers.
        if (const LRESULT answer = AnswerGetObject(label, wParam, lParam)) return answer;
        break;
    case DefaultActionMessage:
        OnDefaultAction(label);
        return 0;
    case WM_NCDESTROY:
        // The state goes at the window's last message; default processing still follows.
        DropState<LiveControl>(label);
        break;
    }
    return DefWindowProcA(label, message, wParam, lParam);
}

}  // namespace

LabelWindow::LabelWindow(const ControlDefinition& definition)
    : LiveControl(definition), Look(LookOf(definition.Label)) {}

BorderStyleBits StyleBitsOf(LabelBorder border) {
    switch (border) {
    case LabelBorder::None: return {0, 0};
    case LabelBorder::Sunken: return {WS_EX_CLIENTEDGE, 0};
    case LabelBorder::Raised: return {WS_EX_DLGMODALFRAME, 0};
    case LabelBorder::ThinSunken: return {WS_EX_STATICEDGE, 0};
    // Framed combines the extended edges of Sunken and Raised.
    case LabelBorder::Framed: return {WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 0};
    case LabelBorder::SingleLine: return {0, WS_BORDER};
    case LabelBorder::Gradient: return {0, 0};  // painted by the label
    }
    return {0, 0};
}

LRESULT CALLBACK LabelProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallProcedure(HandleMessage, label, message, wParam, lParam);
}

LabelWindow* LabelFromHandle(HWND label) {
    return static_cast<LabelWindow*>(StateOf<LiveControl>(label, LabelProcedure));
}

HWND CreateLabelWindow(HWND parent, const ControlDefinition& definition) {
    RegisterToolkitClass(LabelClass, LabelProcedure);
    const char* caption = definition.Label.Caption ? definition.Label.Caption : "";
    const HWND label = CreateControlWindow(parent, LabelClass, caption, std::make_unique<LabelWindow>(definition));
    // CreateControlWindow sets no border bits, so they are applied to the created window; a failed
    // creation finds no state and skips this.
    if (LabelWindow* live = LabelFromHandle(label)) ApplyLabelBorder(*live, static_cast<int>(live->Look.Border));
    return label;
}

void ApplyLabelBorder(LabelWindow& label, int border) {
    label.Look.Border = HeldBorder(border);
    const BorderStyleBits bits = StyleBitsOf(label.Look.Border);
    // All four bits are cleared before the new ones are set; a frame they
    // leave as it was needs no recomputing (the gradient frame is painted).
    const bool extendedChanged = ReplaceStyleBits(label.Handle, GWL_EXSTYLE, BorderExStyles, bits.ExStyle);
    const bool styleChanged = ReplaceStyleBits(label.Handle, GWL_STYLE, BorderStyles, bits.Style);
    // The frame is recomputed only when a bit really changed; the repaint always happens because
    // the gradient frame and text area are painted by the label.
    if (extendedChanged || styleChanged) RefreshFrame(label.Handle);
    RepaintNow(label.Handle);
}

namespace {

// Whether `colour` is what the layered window `window` cuts out.
bool IsColourKeyOf(HWND window, COLORREF colour) {
    COLORREF key = 0;
    DWORD flags = 0;
    // A window that is not layered, or has no colour key, fails this; the background is compared
    // after ResolveColour.
    return GetLayeredWindowAttributes(window, &key, nullptr, &flags) && (flags & LWA_COLORKEY) &&
           key == ResolveColour(colour);
}

}  // namespace

void PaintLabelWindow(HWND label, HDC dc) {
    const LabelWindow* live = LabelFromHandle(label);
    if (!live) return;
    RECT client;
    GetClientRect(label, &client);
    // A copy, so OverColourKey is set for this paint only; the key belongs to the top-level
    // window.
    LabelLook look = live->Look;
    look.OverColourKey = IsColourKeyOf(GetAncestor(label, GA_ROOT), look.BackColour);
    // The text is read back only while the copy is not known to be current.
    const std::string readBack = live->CaptionKnown ? std::string() : WindowText(label);
    PaintLabel(dc, client, look, live->CaptionKnown ? live->Caption : readBack);
}

}  // namespace toolkit
