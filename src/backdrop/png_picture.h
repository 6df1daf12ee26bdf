// A PNG file held in memory as GDI+ decodes and draws it: the painter's
// way to the scroll's pixels, and a checker's. GDI+ must be started.
#pragma once

#include <windows.h>

#include <cstddef>

#include "backdrop/gdiplus_objects.h"
#include "toolkit/unique_handles.h"

namespace backdrop {

// The image reads from the stream, the stream from the block, until the
// image is disposed of: members are destroyed last to first.
struct PngPicture {
    toolkit::UniqueGlobal Block;
    UniqueStream Stream;
    UniqueGdiplusImage Image;
    Gdiplus::REAL Width = 0.0f;
    Gdiplus::REAL Height = 0.0f;
};

// The decoded picture; its Image is empty when the bytes could not be
// decoded (its size is then 0 by 0).
PngPicture DecodePng(const unsigned char* image, std::size_t size);

// Draws the picture at the origin of `dc`, at its own size, with its
// per-pixel alpha: on a 32-bit DIB section each pixel's alpha is the
// picture's. Returns the graphics object it drew through (empty when none
// could be made on `dc`), for the caller to delete when its order says.
UniqueGdiplusGraphics DrawPng(HDC dc, const PngPicture& picture);

}  // namespace backdrop
