/*
 * A custom control that draws one of four decoded JPEG bitmaps (normal, hover, pressed, disabled)
 * according to its state. Its live state is adopted at WM_NCCREATE and dropped at WM_NCDESTROY.
 * Mouse messages move that state through SetState, which repaints only when the state changes. A
 * push button tracks the pointer and presses under the left button; a toggle flips Selected on
 * each release. Releases and screen-reader default actions end in the definition's Clicked or
 * Activated handler.
 */
#include "toolkit/picture_button.h"

#include <windowsx.h>

#include "toolkit/accessible_facts.h"
#include "toolkit/accessible_object.h"
#include "toolkit/exception_boundary.h"
#include "toolkit/jpeg_decoder.h"
#include "toolkit/native_window.h"
#include "toolkit/startup_phases.h"
#include "toolkit/window_state.h"

namespace toolkit {
namespace {

bool IsPushButton(const PictureButton& button) { return button.Definition->Button.Kind == ButtonKind::Push; }

void SetState(PictureButton& button, ButtonState state) {
    // Repeated WM_MOUSEMOVE messages in the same state cause no repaint.
    if (button.State == state) return;
    button.State = state;
    RepaintNow(button.Handle);
}

void Capture(HWND button) {
    // Called on every move over the button, so capture is only set when this button does not
    // already hold it.
    if (GetCapture() != button) SetCapture(button);
}

// Releases the capture only if this button holds it, so that another
// window's capture is never taken away.
void ReleaseOwnCapture(HWND button) {
    if (GetCapture() == button) ReleaseCapture();
}

bool InsideClient(HWND button, LPARAM clientPoint) {
    RECT client;
    GetClientRect(button, &client);
    // GET_X_LPARAM keeps the sign, so a captured move left of or above the button gives negative
    // coordinates, which fall outside the client rectangle.
    const POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    return PtInRect(&client, point) != FALSE;
}

// "Over the button" means the button is the window under the pointer, not
// merely that the point lies in its rectangle: a window on top hides it.
bool PointerOver(HWND button, LPARAM clientPoint) {
    POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(button, &point);
    return WindowFromPoint(point) == button;
}

void OnPaint(HWND button) {
    const PaintDc dc(button);
    if (dc.get()) PaintPictureButton(button, dc.get());
}

void OnMouseMove(HWND button, WPARAM keys, LPARAM point) {
    PictureButton* live = PictureButtonFromHandle(button);
    if (!live) return;
    // Disabled buttons and toggles have no hover or press tracking, and any capture they hold is
    // dropped.
    if (!IsWindowEnabled(button) || !IsPushButton(*live)) {
        ReleaseOwnCapture(button);
        return;
    }
    const bool leftDown = (keys & MK_LBUTTON) != 0;
    if (PointerOver(button, point)) {
        // Captured so that the move off the button is seen too.
        Capture(button);
        SetState(*live, leftDown ? ButtonState::Pressed : ButtonState::Hover);
    } else {
        // While the left button is held, capture stays when the pointer leaves. The button shows
        // Normal off itself, shows Pressed again on return, and still receives the WM_LBUTTONUP.
        if (!leftDown) ReleaseOwnCapture(button);
        SetState(*live, ButtonState::Normal);
    }
}

void OnLeftButtonDown(HWND button, LPARAM point) {
    PictureButton* live = PictureButtonFromHandle(button);
    if (!live || !IsWindowEnabled(button) || !IsPushButton(*live) || !InsideClient(button, point)) return;
    SetState(*live, ButtonState::Pressed);
    Capture(button);
}

// The button released as by a click: by the mouse over it, or by a screen
// reader's default action.
void Release(HWND button) {
    PictureButton* live = PictureButtonFromHandle(button);
    if (!live || !IsWindowEnabled(button)) return;
    if (IsPushButton(*live)) {
        SetState(*live, ButtonState::Normal);
    } else {
        // A toggle flips on each release. For example, Selected false becomes true, and the button
        // stays drawn Pressed until the next release clears it.
        live->Selected = !live->Selected;
        SetState(*live, live->Selected ? ButtonState::Pressed : ButtonState::Normal);
    }
    // The handler may destroy the button; nothing touches it afterwards.
    CallHandler(live->Definition->Events.Clicked);
}

void OnLeftButtonUp(HWND button, LPARAM point) {
    // Capture is dropped first, wherever the up lands. The click counts only if the pointer is
    // inside the client rectangle, so a press dragged off and released outside does nothing.
    ReleaseOwnCapture(button);
    if (InsideClient(button, point)) Release(button);
}

void OnDefaultAction(HWND button) {
    const PictureButton* live = PictureButtonFromHandle(button);
    // When an Activated handler exists, it replaces the click entirely. A disabled button then
    // does nothing and does not fall back to Release.
    if (live && live->Definition->Events.Activated) {
        if (IsWindowEnabled(button)) CallHandler(live->Definition->Events.Activated);
        return;
    }
    Release(button);
}

LRESULT HandleMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // The break passes WM_NCCREATE on to DefWindowProcA, whose result lets creation continue.
        AdoptState<LiveControl>(button, lParam);
        break;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
        OnPaint(button);
        return 0;
    case WM_PRINTCLIENT:
        // Lets a caller paint the button into its own device context, such as an off-screen
        // picture, without a WM_PAINT.
        PaintPictureButton(button, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(button, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the class has CS_DBLCLKS: a quick second press arrives as this
        OnLeftButtonDown(button, lParam);
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp(button, lParam);
        return 0;
    case WM_ENABLE:
        RepaintNow(button);
        return 0;
    case WM_SETCURSOR:
        if (SetControlPointer(button, wParam, lParam)) return TRUE;
        break;
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(button, wParam, lParam)) return answer;
        break;
    case DefaultActionMessage:
        OnDefaultAction(button);
        return 0;
    case WM_NCDESTROY:
        DropState<LiveControl>(button);
        break;
    }
    return DefWindowProcA(button, message, wParam, lParam);
}

UniqueBitmap DecodeButtonPicture(const PictureData& picture) {
    // Decoding time is charged to the ButtonPictures start-up phase and handed back to the
    // enclosing phase when the scope ends.
    const StartupPhaseScope phase(StartupPhase::ButtonPictures);
    return DecodeJpeg(picture);
}

}  // namespace

PictureButton::PictureButton(const ControlDefinition& definition)
    : LiveControl(definition),
      Selected(definition.Button.Selected),
      Normal(DecodeButtonPicture(definition.Button.Normal)),
      Hover(DecodeButtonPicture(definition.Button.Hover)),
      Pressed(DecodeButtonPicture(definition.Button.Pressed)),
      Disabled(DecodeButtonPicture(definition.Button.Disabled)) {
    // A toggle defined as selected starts drawn Pressed. A push button always starts in the
    // default state, whatever Selected says.
    if (definition.Button.Kind == ButtonKind::Toggle && Selected) State = ButtonState::Pressed;
}

LRESULT CALLBACK PictureButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallProcedure(HandleMessage, button, message, wParam, lParam);
}

PictureButton* PictureButtonFromHandle(HWND button) {
    return static_cast<PictureButton*>(StateOf<LiveControl>(button, PictureButtonProcedure));
}

HWND CreatePictureButton(HWND parent, const ControlDefinition& definition) {
    // Cheap after the first control, because registration returns early once the class exists.
    RegisterToolkitClass(PictureButtonClass, PictureButtonProcedure);
    return CreateControlWindow(parent, PictureButtonClass, definition.Name,
                               std::make_unique<PictureButton>(definition));
}

HBITMAP PictureForState(const PictureButton& button, bool enabled) {
    // The disabled picture wins only when there is one. Otherwise a disabled button shows its
    // state's picture. A state without its own picture falls back to Normal.
    if (!enabled && button.Disabled) return button.Disabled.get();
    switch (button.State) {
    case ButtonState::Normal: break;
    case ButtonState::Hover:
        if (button.Hover) return button.Hover.get();
        break;
    case ButtonState::Pressed:
        if (button.Pressed) return button.Pressed.get();
        break;
    }
    return button.Normal.get();
}

void PaintPictureButton(HWND button, HDC dc) {
    const PictureButton* live = PictureButtonFromHandle(button);
    if (!live) return;
    RECT client;
    GetClientRect(button, &client);
    PaintPicture(dc, client.right, client.bottom, PictureForState(*live, IsWindowEnabled(button) != FALSE));
}

void PaintPicture(HDC dc, int width, int height, HBITMAP picture) {
    if (width <= 0 || height <= 0) return;
    // Drawn in a memory bitmap of the control's size and copied in one BitBlt, so the screen never
    // shows the black fill alone.
    const UniqueMemoryDc canvas(CreateCompatibleDC(dc));
    const UniqueBitmap surface(CreateCompatibleBitmap(dc, width, height));
    if (!canvas || !surface) return;
    const ScopedSelect drawOn(canvas.get(), surface.get());
    const RECT all{0, 0, width, height};
    // Black shows wherever the picture does not reach.
    FillRect(canvas.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    BITMAP size;
    if (picture && GetObjectA(picture, sizeof size, &size)) {
        const UniqueMemoryDc source(CreateCompatibleDC(dc));
        const ScopedSelect drawFrom(source.get(), picture);
        // The picture is copied at its own size from the top-left corner, not stretched. A smaller
        // picture leaves black margins; a larger one is cut at the control's edges.
        BitBlt(canvas.get(), 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
    }
    BitBlt(dc, 0, 0, width, height, canvas.get(), 0, 0, SRCCOPY);
}

}  // namespace toolkit
