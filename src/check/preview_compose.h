// The announcement as one picture with alpha: the content window laid over
// the scroll the way the screen shows the two layered windows.
#pragma once

#include <cstdint>
#include <vector>

namespace check {

// Pixels 0xAARRGGBB (a 32-bit DIB's byte order), rows from the top.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// `scroll` as the layered window takes it (colours premultiplied by their
// alpha) shown at `opacity` (the window's constant alpha, 1-255), under
// `content`, a colour-keyed window whose pixels of colour `key` (0xRRGGBB)
// are cut out and every other pixel is opaque; their alpha bytes are not
// looked at. Both start at the top-left corner; the result covers both, with
// straight (not premultiplied) colours.
Picture ComposeAnnouncement(const Picture& scroll, int opacity, const Picture& content, std::uint32_t key);

}  // namespace check
