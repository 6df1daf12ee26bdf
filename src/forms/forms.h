// The program's two windows and the names of the content window's controls.
#pragma once

#include "toolkit/definitions.h"

// The scroll picture: a layered, per-pixel-alpha window, dragged by pressing
// anywhere on it, closed by Esc.
extern const toolkit::WindowDefinition BackdropWindow;

// The see-through window over the scroll that carries the texts, the close
// button and the display timer. Owned by the backdrop.
extern const toolkit::WindowDefinition ContentWindow;

// The content window's controls, by the names the toolkit finds them by.
inline constexpr char LinkLabelName[] = "标签链接";
inline constexpr char BodyLabelName[] = "标签正文";
inline constexpr char TitleLabelName[] = "标签标题";
inline constexpr char CloseButtonName[] = "图形按钮1";
inline constexpr char AutoCloseTimerName[] = "时钟1";

// Magenta, the background of the content window and of its labels: the
// content window's colour key makes it see-through and lets mouse input
// through to the backdrop beneath.
inline constexpr COLORREF KeyColour = RGB(255, 0, 255);

// A label's place in the content window's client area.
struct LabelRectangle {
    int Left;
    int Top;
    int Width;
    int Height;
};

// Where the labels go unless the settings move them. The body label is
// defined 406 high; the default of 390 replaces that before it is ever seen.
inline constexpr LabelRectangle TitleRectangle{108, 91, 304, 56};
inline constexpr LabelRectangle BodyRectangle{52, 184, 416, 390};
inline constexpr LabelRectangle LinkRectangle{52, 616, 220, 20};
inline constexpr int BodyLabelDefinedHeight = 406;
