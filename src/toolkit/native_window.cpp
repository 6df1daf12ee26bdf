/*
 * Shared Win32 helpers that each toolkit window and control goes through: registering its class
 * once, rewriting chosen style bits, forcing a frame recompute, painting at once, and reading its
 * text. ReplaceStyleBits and RefreshFrame are meant to be paired, since a changed style has no
 * visible effect until the frame is recomputed.
 */
#include "toolkit/native_window.h"

namespace toolkit {

void RegisterToolkitClass(const char* name, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    // Each create call registers again, so a class already known in this module returns here and
    // the first registration stands.
    if (GetClassInfoA(instance, name, &existing)) return;
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

bool ReplaceStyleBits(HWND window, int index, DWORD mask, DWORD bits) {
    const LONG_PTR current = GetWindowLongPtrA(window, index);
    // Only bits inside `mask` are taken from `bits`. For example, a mask of CaptionBits with bits
    // 0 clears the four caption bits and leaves WS_VISIBLE and the rest as they were.
    const LONG_PTR wanted = (current & ~static_cast<LONG_PTR>(mask)) | static_cast<LONG_PTR>(bits & mask);
    if (wanted == current) return false;
    SetWindowLongPtrA(window, index, wanted);
    return true;
}

void RefreshFrame(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void RepaintNow(HWND window) {
    if (!IsWindowVisible(window)) return;
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    // One byte more than the length leaves room for the terminator. The string is then cut to what
    // was actually copied, which may be less.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace toolkit
