// A live window made and painted away from the screen: loaded without ever
// being shown, and painted with its controls into a device context the way
// the screen shows it, for a picture of what a window will look like.
#pragma once

#include <windows.h>

#include "toolkit/definitions.h"

namespace toolkit {

// LoadWindow without its last step: the window and its controls are
// created, the Created, PositionChanged and SizeChanged events are raised,
// and the window stays hidden whatever its definition says.
bool LoadWindowHidden(const WindowDefinition& window, const WindowDefinition* owner = nullptr);

// Paints the live window's client area into `dc`, whose origin stands for
// the client area's top-left corner: its background, then each control set
// visible, the lowest in z-order first, each with its frame. The window may
// be hidden. Nothing when the window is not loaded.
void PrintWindowInto(const WindowDefinition& window, HDC dc);

// The frame the system draws outside a control's client area for the
// border bits in `style` and `exStyle`, drawn into `area` (the control's
// outer rectangle in `dc`), which is left as the rectangle inside it.
void DrawControlFrame(HDC dc, RECT& area, DWORD style, DWORD exStyle);

}  // namespace toolkit
