#include "check/preview.h"

#include <windows.h>

#include <cstring>

#include "app/program_values.h"
#include "app/startup_settings.h"
#include "backdrop/backdrop_image.h"
#include "backdrop/layered_image_painter.h"
#include "backdrop/picture_surface.h"
#include "forms/forms.h"
#include "toolkit/offscreen.h"
#include "toolkit/toolkit.h"
#include "toolkit/unique_handles.h"

namespace check {
namespace {

// The pixels of a bottom-up 32-bit DIB section (as the painter makes its
// surface; Wine does not tell a top-down section by the height it reports).
Picture PixelsOf(HBITMAP bitmap) {
    GdiFlush();  // the bits are read directly
    DIBSECTION section{};
    Picture picture;
    if (!bitmap || GetObjectA(bitmap, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32) {
        return picture;
    }
    picture.Width = section.dsBm.bmWidth;
    picture.Height = section.dsBm.bmHeight;
    picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
    const auto* bits = static_cast<const unsigned char*>(section.dsBm.bmBits);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.Width) * 4;
    for (int y = 0; y < picture.Height; ++y) {
        const int stored = picture.Height - 1 - y;
        std::memcpy(&picture.Pixels[static_cast<std::size_t>(y) * picture.Width],
                    bits + static_cast<std::size_t>(stored) * section.dsBm.bmWidthBytes, rowBytes);
    }
    return picture;
}

// A 32-bit bottom-up DIB section of `width` x `height`, all zero.
toolkit::UniqueBitmap BlankSurface(HDC reference, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return toolkit::UniqueBitmap(CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

// The colour key as a DIB pixel (0xRRGGBB) from its colour reference.
constexpr std::uint32_t DibColour(COLORREF colour) {
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | static_cast<std::uint32_t>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

}  // namespace

Picture ScrollPicture() {
    // The backdrop window takes the picture's own size.
    const backdrop::PictureSurface surface = backdrop::DrawPicture(
        nullptr, BackdropImage, BackdropImageSize, [](int width, int height) { return SIZE{width, height}; });
    return PixelsOf(surface.Bitmap.get());
}

Picture ContentPicture() {
    Picture picture;
    if (!toolkit::LoadWindowHidden(ContentWindow)) return picture;
    const HWND window = toolkit::WindowHandle(ContentWindow);
    RECT client{};
    GetClientRect(window, &client);
    {
        const toolkit::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        const toolkit::UniqueBitmap surface = BlankSurface(dc.get(), client.right, client.bottom);
        if (dc && surface) {
            const toolkit::ScopedSelect selected(dc.get(), surface.get());
            toolkit::PrintWindowInto(ContentWindow, dc.get());
        }
        picture = PixelsOf(surface.get());
    }
    DestroyWindow(window);
    return picture;
}

bool WritePreview(const std::string& file) {
    // GDI+ from the program's own start-up, for the decoder and the encoder.
    const LayeredImagePainter gdiplus;
    ReadStartupSettings();
    const Picture composed =
        ComposeAnnouncement(ScrollPicture(), PaintedOpacity(BackdropAlpha), ContentPicture(), DibColour(KeyColour));
    return SavePng(composed, file);
}

}  // namespace check
