#include "check/preview_compose.h"

#include <algorithm>

namespace check {
namespace {

constexpr std::uint32_t ColourBits = 0x00FFFFFF;
constexpr std::uint32_t Opaque = 0xFF000000;

std::uint32_t Channel(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

// A premultiplied scroll pixel scaled by the window's constant alpha, as
// the layered window blends it, then with its colour divided by its alpha
// again (rounded), so that the picture blended over any background gives
// what the screen shows over it.
std::uint32_t ScrollPixel(std::uint32_t premultiplied, std::uint32_t opacity) {
    const std::uint32_t alpha = (Channel(premultiplied, 24) * opacity + 127) / 255;
    if (alpha == 0) return 0;
    std::uint32_t pixel = alpha << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t scaled = (Channel(premultiplied, shift) * opacity + 127) / 255;
        pixel |= std::min<std::uint32_t>(255, (scaled * 255 + alpha / 2) / alpha) << shift;
    }
    return pixel;
}

std::uint32_t At(const Picture& picture, int x, int y) {
    return picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
}

bool Inside(const Picture& picture, int x, int y) { return x < picture.Width && y < picture.Height; }

}  // namespace

Picture ComposeAnnouncement(const Picture& scroll, int opacity, const Picture& content, std::uint32_t key) {
    Picture result;
    result.Width = std::max(scroll.Width, content.Width);
    result.Height = std::max(scroll.Height, content.Height);
    result.Pixels.assign(static_cast<std::size_t>(result.Width) * result.Height, 0);
    const std::uint32_t constantAlpha = static_cast<std::uint32_t>(std::clamp(opacity, 0, 255));
    for (int y = 0; y < result.Height; ++y) {
        for (int x = 0; x < result.Width; ++x) {
            std::uint32_t& pixel = result.Pixels[static_cast<std::size_t>(y) * result.Width + x];
            if (Inside(content, x, y) && (At(content, x, y) & ColourBits) != (key & ColourBits)) {
                pixel = Opaque | (At(content, x, y) & ColourBits);
            } else if (Inside(scroll, x, y)) {
                pixel = ScrollPixel(At(scroll, x, y), constantAlpha);
            }
        }
    }
    return result;
}

}  // namespace check
