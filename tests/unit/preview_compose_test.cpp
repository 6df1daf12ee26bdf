// How notice-check's preview lays the content window over the scroll: as
// the screen shows a colour-keyed window over a per-pixel-alpha window
// painted at a constant opacity.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "check/preview_compose.h"

namespace {

using check::ComposeAnnouncement;
using check::Picture;

constexpr std::uint32_t Key = 0xFF00FF;

Picture Single(std::uint32_t pixel) { return Picture{1, 1, {pixel}}; }

TEST(ComposeAnnouncement, OnePixelOfEachWindow) {
    struct Case {
        const char* Name;
        std::uint32_t Scroll;  // premultiplied
        int Opacity;
        std::uint32_t Content;
        std::uint32_t Expected;  // straight alpha
    };
    const Case cases[] = {
        {"content drawn: opaque, whatever its alpha byte", 0xFF102030, 220, 0x00123456, 0xFF123456},
        {"content drawn over a transparent scroll", 0x00000000, 220, 0x7F000000, 0xFF000000},
        {"key colour shows the opaque scroll", 0xFF804020, 255, Key, 0xFF804020},
        {"the key is told by its colour alone", 0xFF804020, 255, 0xAA000000 | Key, 0xFF804020},
        {"opacity scales the alpha, not the colour", 0xFF804020, 128, Key, 0x80804020},
        {"a premultiplied rim pixel gets its colour back", 0x80402010, 255, Key, 0x80804020},
        {"transparent scroll stays transparent", 0x00000000, 255, Key, 0x00000000},
        {"opacity 1 leaves a trace", 0xFFFFFFFF, 1, Key, 0x01FFFFFF},
    };
    for (const Case& c : cases) {
        const Picture result = ComposeAnnouncement(Single(c.Scroll), c.Opacity, Single(c.Content), Key);
        ASSERT_EQ(result.Pixels.size(), 1u) << c.Name;
        EXPECT_EQ(result.Pixels[0], c.Expected) << c.Name << std::hex << ": 0x" << result.Pixels[0];
    }
}

// What Xvfb shows, a layered window blended over black, is the scroll's
// premultiplied colour times the opacity: the preview blended over black
// must give the same within one step, for every alpha, colour and opacity.
TEST(ComposeAnnouncement, OverBlackItIsWhatTheLayeredWindowShows) {
    for (std::uint32_t alpha = 0; alpha <= 255; alpha += 5) {
        for (std::uint32_t colour = 0; colour <= alpha; colour += 3) {
            for (int opacity : {1, 37, 128, 200, 220, 255}) {
                const std::uint32_t scroll = alpha << 24 | colour << 16 | colour / 2 << 8 | colour / 3;
                const std::uint32_t pixel = ComposeAnnouncement(Single(scroll), opacity, Single(Key), Key).Pixels[0];
                const std::uint32_t shownAlpha = pixel >> 24;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const double screen = (scroll >> shift & 0xFF) * opacity / 255.0;
                    const double preview = (pixel >> shift & 0xFF) * shownAlpha / 255.0;
                    ASSERT_LE(std::abs(screen - preview), 1.0)
                        << "alpha " << alpha << " colour " << colour << " opacity " << opacity << " shift " << shift;
                }
            }
        }
    }
}

// Both windows start at the top-left corner; the picture covers both, and
// shows nothing where neither has a pixel.
TEST(ComposeAnnouncement, CoversBothWindowsFromTheirTopLeftCorners) {
    const Picture scroll{3, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006}};
    const Picture content{2, 3, {Key, 0x00000A, Key, Key, 0x00000B, Key}};
    const Picture result = ComposeAnnouncement(scroll, 255, content, Key);
    ASSERT_EQ(result.Width, 3);
    ASSERT_EQ(result.Height, 3);
    const std::uint32_t expected[] = {0xFF000001, 0xFF00000A, 0xFF000003,  //
                                      0xFF000004, 0xFF000005, 0xFF000006,  //
                                      0xFF00000B, 0x00000000, 0x00000000};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(result.Pixels[i], expected[i]) << "pixel " << i;
}

}  // namespace
