#include "backdrop/picture_surface.h"

#include <cstring>

#include "backdrop/gdiplus_objects.h"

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

// The copy of the PNG bytes that GDI+ reads through a stream.
toolkit::UniqueGlobal CopyToGlobalBlock(const unsigned char* image, std::size_t size) {
    toolkit::UniqueGlobal block(GlobalAlloc(0, size));
    if (void* bytes = block ? GlobalLock(block.get()) : nullptr) {
        std::memcpy(bytes, image, size);
        GlobalUnlock(block.get());
    }
    return block;
}

}  // namespace

PictureSurface DrawPicture(HDC reference, const unsigned char* image, std::size_t size, const SurfaceSize& sizeFor) {
    // The stream must not free the block: it is freed only after the image,
    // which may read from it until it is disposed of.
    toolkit::UniqueGlobal block = CopyToGlobalBlock(image, size);
    UniqueStream stream;
    if (block) {
        IStream* created = nullptr;
        if (SUCCEEDED(CreateStreamOnHGlobal(block.get(), FALSE, &created))) stream.reset(created);
    }

    UniqueGdiplusImage picture;
    if (stream) {
        Gdiplus::GpImage* loaded = nullptr;
        if (gdip::GdipLoadImageFromStream(stream.get(), &loaded) == Gdiplus::Ok) picture.reset(loaded);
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
    stream.reset();
    block.reset();
    graphics.reset();
    return surface;
}

}  // namespace backdrop
