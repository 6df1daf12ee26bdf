// The scroll picture: the complete bytes of a PNG file compiled into the
// program from assets/backdrop.png; never read from disk.
#pragma once

#include <windows.h>

#include <cstddef>

extern const unsigned char BackdropImage[];
extern const std::size_t BackdropImageSize;

// The sheet's colour under the title and the body: the mean of the picture
// over their default rectangles, which the labels blend their glyphs' edges
// into. A change of the picture must bring it along (the on-screen tests
// compare it with the picture). The link lies on the bottom roll, which
// darkens from top to bottom within the link's height: no one colour
// matches it, so the link keeps solid glyph edges.
constexpr COLORREF SheetColour = RGB(226, 196, 157);
