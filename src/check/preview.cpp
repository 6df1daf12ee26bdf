#include "check/preview.h"

#include <windows.h>

#include <utility>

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

Picture PixelsOf(HBITMAP bitmap) {
    backdrop::SurfacePixels read = backdrop::ReadPixels(bitmap);
    Picture picture;
    picture.Width = read.Width;
    picture.Height = read.Height;
    picture.Pixels = std::move(read.Pixels);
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
