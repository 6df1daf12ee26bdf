#include "backdrop/backdrop_sheet.h"

#include <utility>

#include "backdrop/picture_surface.h"
#include "backdrop/sheet_rows.h"

namespace backdrop {

BackdropSheet::BackdropSheet(const unsigned char* image, std::size_t size) {
    // Drawn as the painter draws it for the layered window. Its colours are
    // premultiplied by their alpha, which changes nothing where the sheet is
    // opaque, and only opaque pixels are read.
    const PictureSurface surface =
        DrawPicture(nullptr, image, size, [](int width, int height) { return SIZE{width, height}; });
    *this = BackdropSheet(ReadPixels(surface.Bitmap.get()));
}

BackdropSheet::BackdropSheet(SurfacePixels drawn)
    : Pixels(std::move(drawn.Pixels)), Width(drawn.Width), Height(drawn.Height) {}

std::vector<COLORREF> BackdropSheet::RowsUnder(const RECT& area) const {
    const PicturePixels picture{Pixels.data(), Width, Height};
    const PictureArea under{area.left, area.top, area.right - area.left, area.bottom - area.top};
    const std::vector<std::uint32_t> rows = SheetRowColours(picture, under);
    return std::vector<COLORREF>(rows.begin(), rows.end());
}

}  // namespace backdrop
