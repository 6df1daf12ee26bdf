// The scroll picture: the complete bytes of a PNG file compiled into the
// program from assets/backdrop.png; never read from disk.
#pragma once

#include <windows.h>

#include <cstddef>

extern const unsigned char BackdropImage[];
extern const std::size_t BackdropImageSize;

// The picture's colour where the texts lie, as the mean over the labels'
// default rectangles: the sheet under the title and the body, the bottom
// roll under the link. The labels blend their glyphs' edges into these, so
// a change of the picture must bring them along (the on-screen tests
// compare them with the picture).
constexpr COLORREF SheetColour = RGB(226, 196, 157);
constexpr COLORREF BottomRollColour = RGB(202, 155, 108);
