// Labels placed off the scroll's opaque sheet: where the picture is
// translucent or see-through, so is the text over it.
#pragma once

#include <windows.h>

#include <vector>

#include "check/label_layout.h"
#include "check/report.h"

namespace check {

// The scroll picture's alpha, row by row from the top, as the painter draws
// it for the layered window (GDI+ must be started).
struct PictureAlpha {
    int Width = 0;
    int Height = 0;
    std::vector<BYTE> Alpha;
    bool Opaque(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height && Alpha[static_cast<std::size_t>(y) * Width + x] == 255;
    }
};
PictureAlpha BackdropAlphaPixels();

// How far `rect` leaves the opaque pixels, side by side: the edges given up,
// one row or column at a time, the one with the most pixels off the sheet
// first, until what is left lies wholly on it. All zero when it does;
// Nowhere when nothing of it does.
struct Overhang {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Nowhere = false;
    bool Any() const { return Nowhere || Left || Top || Right || Bottom; }
};
Overhang OverhangOf(const RECT& rect, const PictureAlpha& picture);

void CheckOnSheet(const std::vector<CheckedLabel>& labels, const std::vector<IniLine>& lines, Report& report);

}  // namespace check
