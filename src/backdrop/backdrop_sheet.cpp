#include "backdrop/backdrop_sheet.h"

#include <cstring>

#include "backdrop/gdiplus_objects.h"
#include "backdrop/picture_stream.h"
#include "backdrop/sheet_rows.h"

namespace backdrop {

namespace gdip = Gdiplus::DllExports;

BackdropSheet::BackdropSheet(const unsigned char* image, std::size_t size) {
    const PictureStream source = OpenPictureStream(image, size);
    if (!source.Stream) return;
    Gdiplus::GpBitmap* loaded = nullptr;
    if (gdip::GdipCreateBitmapFromStream(source.Stream.get(), &loaded) != Gdiplus::Ok) return;
    const UniqueGdiplusImage picture(loaded);
    UINT width = 0;
    UINT height = 0;
    gdip::GdipGetImageWidth(loaded, &width);
    gdip::GdipGetImageHeight(loaded, &height);
    const Gdiplus::GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData locked{};
    // 32-bit ARGB whatever the file holds, so that one reading serves any
    // picture; only opaque pixels are read, where no alpha scales the colour.
    if (width == 0 || height == 0 ||
        gdip::GdipBitmapLockBits(loaded, &whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) !=
            Gdiplus::Ok) {
        return;
    }
    Pixels.resize(static_cast<std::size_t>(width) * height);
    for (UINT y = 0; y < height; ++y) {
        std::memcpy(&Pixels[static_cast<std::size_t>(y) * width],
                    static_cast<const unsigned char*>(locked.Scan0) + static_cast<std::ptrdiff_t>(y) * locked.Stride,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    gdip::GdipBitmapUnlockBits(loaded, &locked);
    Width = static_cast<int>(width);
    Height = static_cast<int>(height);
}

std::vector<COLORREF> BackdropSheet::RowsUnder(const RECT& area) const {
    const PicturePixels picture{Pixels.data(), Width, Height};
    const PictureArea under{area.left, area.top, area.right - area.left, area.bottom - area.top};
    const std::vector<std::uint32_t> rows = SheetRowColours(picture, under);
    return std::vector<COLORREF>(rows.begin(), rows.end());
}

}  // namespace backdrop
