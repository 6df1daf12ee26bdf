// A PNG file held in memory, decoded by GDI+ and drawn at its own size into
// a 32-bit DIB section: the pixels a layered window is updated from, with
// their per-pixel alpha as GDI+ left them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/unique_handles.h"

namespace backdrop {

struct PictureSurface {
    // Declared before the memory DC so that the DC is deleted first.
    toolkit::UniqueBitmap Bitmap;
    // Holds Bitmap selected; the bitmap it replaced is never put back.
    toolkit::UniqueMemoryDc Dc;
    int Width = 0;
    int Height = 0;
};

// The surface's size from the picture's: given the picture's width and
// height (0 x 0 when it cannot be decoded), returns the size to allocate.
using SurfaceSize = std::function<SIZE(int width, int height)>;

// Decodes `image` (GDI+ must be started) and draws it at (0, 0) at its own
// size into a new surface of the size `sizeFor` gives, compatible with
// `reference` (nullptr: the screen). The image is disposed of, then the
// stream released and its memory block freed, then the graphics deleted,
// all before this returns. A picture that cannot be decoded draws nothing.
PictureSurface DrawPicture(HDC reference, const unsigned char* image, std::size_t size, const SurfaceSize& sizeFor);

// The pixels of a 32-bit bottom-up DIB section (as DrawPicture makes its
// surface; Wine does not tell a top-down section by the height it reports),
// 0xAARRGGBB with rows from the top. Empty when `bitmap` is no such section.
struct SurfacePixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};
SurfacePixels ReadPixels(HBITMAP bitmap);

}  // namespace backdrop
