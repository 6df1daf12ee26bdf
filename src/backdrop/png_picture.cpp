#include "backdrop/png_picture.h"

#include <cstring>

namespace backdrop {
namespace {

namespace gdip = Gdiplus::DllExports;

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

PngPicture DecodePng(const unsigned char* image, std::size_t size) {
    PngPicture picture;
    // The stream must not free the block: it is freed only after the image,
    // which may read from it until it is disposed of.
    picture.Block = CopyToGlobalBlock(image, size);
    if (picture.Block) {
        IStream* created = nullptr;
        if (SUCCEEDED(CreateStreamOnHGlobal(picture.Block.get(), FALSE, &created))) picture.Stream.reset(created);
    }
    if (picture.Stream) {
        Gdiplus::GpImage* loaded = nullptr;
        if (gdip::GdipLoadImageFromStream(picture.Stream.get(), &loaded) == Gdiplus::Ok) picture.Image.reset(loaded);
    }
    if (picture.Image) gdip::GdipGetImageDimension(picture.Image.get(), &picture.Width, &picture.Height);
    return picture;
}

UniqueGdiplusGraphics DrawPng(HDC dc, const PngPicture& picture) {
    UniqueGdiplusGraphics graphics;
    Gdiplus::GpGraphics* created = nullptr;
    if (dc && gdip::GdipCreateFromHDC(dc, &created) == Gdiplus::Ok) graphics.reset(created);
    if (graphics && picture.Image) {
        gdip::GdipDrawImageRect(graphics.get(), picture.Image.get(), 0.0f, 0.0f, picture.Width, picture.Height);
    }
    return graphics;
}

}  // namespace backdrop
