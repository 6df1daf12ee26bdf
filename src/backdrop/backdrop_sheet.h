// The scroll picture as the painter draws it, read for the colour of its
// sheet beneath the labels.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backdrop/picture_surface.h"

namespace backdrop {

class BackdropSheet {
public:
    // Decodes `image` (the bytes of a picture file) with GDI+, which must be
    // running. A picture that cannot be decoded leaves nothing known.
    BackdropSheet(const unsigned char* image, std::size_t size);
    // The picture as the painter has already drawn it.
    explicit BackdropSheet(SurfacePixels drawn);

    bool Decoded() const { return !Pixels.empty(); }

    // What shows beneath each row of `area`, from the top, in the
    // coordinates of a window whose top-left corner lies on the picture's:
    // the mean of the row's opaque sheet (backdrop/sheet_rows.h). Empty when
    // nothing of the sheet lies beneath it.
    std::vector<COLORREF> RowsUnder(const RECT& area) const;

private:
    std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, rows from the top
    int Width = 0;
    int Height = 0;
};

}  // namespace backdrop
