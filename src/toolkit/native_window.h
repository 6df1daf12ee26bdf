// What every toolkit window needs, top-level window and control alike: its
// class, changing its style bits, repainting it, reading its text.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit {

constexpr char DefaultWindowClass[] = "NoticeToolkitWindow";
constexpr char LabelClass[] = "NoticeToolkitLabel";
constexpr char PictureButtonClass[] = "NoticeToolkitPictureButton";
constexpr char TimerClass[] = "NoticeToolkitTimer";

// Registers `name` with `procedure` in this program unless it already is.
// Every toolkit class has the same look: double clicks, redrawn whole when
// resized, the arrow pointer, and no background brush (each window paints
// its own background).
void RegisterToolkitClass(const char* name, WNDPROC procedure);

// Sets the bits of `mask` in the style at `index` (GWL_STYLE or
// GWL_EXSTYLE) to those of `bits`, leaving the others alone; gives whether
// the style changed (an unchanged one is not written again). The frame is
// not redrawn until RefreshFrame.
bool ReplaceStyleBits(HWND window, int index, DWORD mask, DWORD bits);

// Makes the system recompute and redraw the non-client frame after a style
// change: without SWP_FRAMECHANGED the old frame stays.
void RefreshFrame(HWND window);

// Invalidates the whole window and paints it before returning. A window
// that is not visible is left alone: nothing of it is on screen, and it is
// painted whole when it is shown.
void RepaintNow(HWND window);

// The window text.
std::string WindowText(HWND window);

}  // namespace toolkit
