// Saving a picture through GDI+'s own PNG encoder.
#include <windows.h>

#include <cwchar>
#include <vector>

#include "backdrop/gdiplus_objects.h"
#include "check/preview.h"

namespace check {
namespace {

namespace gdip = Gdiplus::DllExports;

bool FindPngEncoder(CLSID& encoder) {
    UINT count = 0;
    UINT bytes = 0;
    if (gdip::GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (gdip::GdipGetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// GDI+ names files in UTF-16 only; the path is in the ANSI code page.
std::wstring WidePath(const std::string& path) {
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length) - 1);
    return wide;
}

}  // namespace

bool SavePng(const Picture& picture, const std::string& file) {
    CLSID encoder{};
    const std::wstring path = WidePath(file);
    if (picture.Width <= 0 || picture.Height <= 0 || path.empty() || !FindPngEncoder(encoder)) return false;
    // 0xAARRGGBB in memory is GDI+'s 32bppARGB: straight alpha.
    std::vector<std::uint32_t> pixels = picture.Pixels;
    Gdiplus::GpBitmap* created = nullptr;
    if (gdip::GdipCreateBitmapFromScan0(picture.Width, picture.Height, picture.Width * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &created) != Gdiplus::Ok) {
        return false;
    }
    const backdrop::UniqueGdiplusImage bitmap(created);
    return gdip::GdipSaveImageToFile(bitmap.get(), path.c_str(), &encoder, nullptr) == Gdiplus::Ok;
}

}  // namespace check
