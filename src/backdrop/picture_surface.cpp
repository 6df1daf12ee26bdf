#include "backdrop/picture_surface.h"

#include <cstring>

#include "backdrop/gdiplus_objects.h"
#include "backdrop/picture_stream.h"

namespace backdrop {
namespace {

namespace gdip = Gdiplus::DllExports;

// A 32-bit bottom-up surface of w x h, one (empty) colour-table entry.
struct SurfaceDescription {
    BITMAPINFOHEADER Header;
    RGBQUAD Colours[1];
};

SurfaceDescription DescribeSurface(int width, int height) {
    SurfaceDescription description{};
    description.Header.biSize = sizeof(BITMAPINFOHEADER);
    description.Header.biWidth = width;
    description.Header.biHeight = height;
    description.Header.biPlanes = 1;
    description.Header.biBitCount = 32;
    description.Header.biCompression = BI_RGB;
    // Computed in double precision so that no size can overflow on the way;
    // 0 (allowed for BI_RGB) where the result would not fit.
    const double imageBytes = static_cast<double>(width) * height * 32 / 8;
    description.Header.biSizeImage = imageBytes >= 0 && imageBytes <= 4294967295.0 ? static_cast<DWORD>(imageBytes) : 0;
    return description;
}

}  // namespace

PictureSurface DrawPicture(HDC reference, const unsigned char* image, std::size_t size, const SurfaceSize& sizeFor) {
    PictureStream file = OpenPictureStream(image, size);
    UniqueGdiplusImage picture;
    if (file.Stream) {
        Gdiplus::GpImage* loaded = nullptr;
        if (gdip::GdipLoadImageFromStream(file.Stream.get(), &loaded) == Gdiplus::Ok) picture.reset(loaded);
    }
    Gdiplus::REAL imageWidth = 0.0f;
    Gdiplus::REAL imageHeight = 0.0f;
    if (picture) gdip::GdipGetImageDimension(picture.get(), &imageWidth, &imageHeight);

    PictureSurface surface;
    const SIZE extent = sizeFor(static_cast<int>(imageWidth), static_cast<int>(imageHeight));
    surface.Width = extent.cx;
    surface.Height = extent.cy;
    SurfaceDescription description = DescribeSurface(extent.cx, extent.cy);
    surface.Dc.reset(CreateCompatibleDC(reference));
    surface.Bitmap.reset(CreateDIBSection(surface.Dc.get(), reinterpret_cast<BITMAPINFO*>(&description),
                                          DIB_RGB_COLORS, nullptr, nullptr, 0));
    if (surface.Bitmap) SelectObject(surface.Dc.get(), surface.Bitmap.get());

    UniqueGdiplusGraphics graphics;
    {
        Gdiplus::GpGraphics* created = nullptr;
        if (surface.Dc && gdip::GdipCreateFromHDC(surface.Dc.get(), &created) == Gdiplus::Ok) graphics.reset(created);
    }
    if (graphics && picture) {
        gdip::GdipDrawImageRect(graphics.get(), picture.get(), 0.0f, 0.0f, imageWidth, imageHeight);
    }

    picture.reset();
    file.Stream.reset();
    file.Block.reset();
    graphics.reset();
    return surface;
}

SurfacePixels ReadPixels(HBITMAP bitmap) {
    GdiFlush();  // the bits are read directly
    DIBSECTION section{};
    SurfacePixels read;
    if (!bitmap || GetObjectA(bitmap, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32 || section.dsBm.bmWidth <= 0 || section.dsBm.bmHeight <= 0) {
        return read;
    }
    read.Width = section.dsBm.bmWidth;
    read.Height = section.dsBm.bmHeight;
    read.Pixels.resize(static_cast<std::size_t>(read.Width) * read.Height);
    const auto* bits = static_cast<const unsigned char*>(section.dsBm.bmBits);
    const std::size_t rowBytes = static_cast<std::size_t>(read.Width) * 4;
    for (int y = 0; y < read.Height; ++y) {
        const int stored = read.Height - 1 - y;
        std::memcpy(&read.Pixels[static_cast<std::size_t>(y) * read.Width],
                    bits + static_cast<std::size_t>(stored) * section.dsBm.bmWidthBytes, rowBytes);
    }
    return read;
}

}  // namespace backdrop
