#include "backdrop/layered_image_painter.h"

#include <cstring>
#include <utility>

#include "backdrop/gdiplus_objects.h"
#include "backdrop/picture_surface.h"
#include "toolkit/toolkit.h"
#include "toolkit/unique_handles.h"

namespace {

const unsigned char PngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

bool HasPngSignature(const unsigned char* image, std::size_t size) {
    return image != nullptr && size >= sizeof(PngSignature) &&
           std::memcmp(image, PngSignature, sizeof(PngSignature)) == 0;
}

}  // namespace

LayeredImagePainter::LayeredImagePainter() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    Gdiplus::GdiplusStartup(&GdiplusToken, &input, nullptr);
}

LayeredImagePainter::~LayeredImagePainter() { Gdiplus::GdiplusShutdown(GdiplusToken); }

backdrop::SurfacePixels LayeredImagePainter::TakePainted() {
    backdrop::SurfacePixels taken = std::move(Painted);
    Painted = backdrop::SurfacePixels();
    return taken;
}

LayeredImagePainter* LayeredImagePainter::Copy() const { return new LayeredImagePainter(*this); }

bool LayeredImagePainter::PaintLayered(HWND window, const unsigned char* image, std::size_t size, int opacity) {
    if (!HasPngSignature(image, size)) return false;

    toolkit::WindowDc windowDc(window);

    // At the origin, the window rectangle's right and bottom edges are its
    // size as the system actually applied it, which is what gets painted.
    backdrop::PictureSurface surface =
        backdrop::DrawPicture(windowDc.get(), image, size, [window](int imageWidth, int imageHeight) {
            MoveWindow(window, 0, 0, imageWidth, imageHeight, FALSE);
            RECT placed{};
            GetWindowRect(window, &placed);
            return SIZE{placed.right, placed.bottom};
        });
    const int width = surface.Width;
    const int height = surface.Height;
    Painted = backdrop::ReadPixels(surface.Bitmap.get());

    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);

    POINT destination{toolkit::CentredStart(GetSystemMetrics(SM_CXSCREEN), width),
                      toolkit::CentredStart(GetSystemMetrics(SM_CYSCREEN), height)};
    POINT source{0, 0};
    SIZE extent{width, height};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, PaintedOpacity(opacity), AC_SRC_ALPHA};

    const BOOL updated = UpdateLayeredWindow(window, windowDc.get(), &destination, &extent, surface.Dc.get(),
                                             &source, 0, &blend, ULW_ALPHA);

    windowDc.release();
    surface.Dc.reset();
    surface.Bitmap.reset();
    return updated != FALSE;
}
