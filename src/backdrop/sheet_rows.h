// The colour of the scroll's sheet under a rectangle, row by row, from the
// picture's own pixels: what a label lying there has beneath its glyphs.
#pragma once

#include <cstdint>
#include <vector>

namespace backdrop {

// A picture's pixels, 0xAARRGGBB each (alpha not premultiplied), rows from
// the top, `Width` pixels to a row.
struct PicturePixels {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
};

// Columns Left to Left + Width - 1 and rows Top to Top + Height - 1, in the
// picture's coordinates; any part of it may lie outside the picture.
struct PictureArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// For each row of `area`, from the top, the rounded mean of the row's fully
// opaque pixels inside the area, as a Windows colour reference
// (0x00BBGGRR). Only the opaque sheet counts: around the scroll and along
// its anti-aliased rim the screen shows whatever lies beneath the window.
// A row with no opaque pixel there takes the colour of the nearest row that
// has one (the upper one when two are as near). Empty when no row has one.
std::vector<std::uint32_t> SheetRowColours(const PicturePixels& picture, const PictureArea& area);

}  // namespace backdrop
