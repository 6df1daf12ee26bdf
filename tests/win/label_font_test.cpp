// A FontSpec from the settings turned into the LOGFONT a label keeps.
#include "content/label_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int PixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

struct SizeCase {
    int Points;
    int Height;  // at the screen's resolution, computed below for 96 dpi cases
};

TEST(LabelFont, SizeInPointsBecomesANegativeCharacterHeight) {
    const int dpi = PixelsPerInch();
    const SizeCase cases[] = {{28, -MulDiv(28, dpi, 72)}, {12, -MulDiv(12, dpi, 72)}, {0, 0}, {-5, 0}};
    for (const SizeCase& c : cases) {
        settings::FontSpec spec;
        spec.Size = c.Points;
        EXPECT_EQ(LogFontFromSpec(spec).lfHeight, c.Height) << c.Points;
    }
    if (dpi == 96) {
        settings::FontSpec spec;
        spec.Size = 12;
        EXPECT_EQ(LogFontFromSpec(spec).lfHeight, -16);
    }
}

struct FaceCase {
    std::string Face;
    std::string Used;
};

TEST(LabelFont, UnusableFaceNamesBecomeSongTi) {
    const std::string thirty(30, 'F');
    const FaceCase cases[] = {
        {"", "宋体"},
        {thirty, thirty},                    // the longest that fits
        {std::string(31, 'F'), "宋体"},      // one more would be cut
        {std::string(200, 'F'), "宋体"},
    };
    for (const FaceCase& c : cases) {
        settings::FontSpec spec;
        spec.Face = c.Face;
        EXPECT_EQ(std::string(LogFontFromSpec(spec).lfFaceName), c.Used) << c.Face.size();
    }
}

// The font world the test runs in (tools/wine-run.sh --fonts): "xp", where
// the Chinese faces have Windows XP's names, or "windows10", laid out as on
// Chinese Windows 7 to 11 (no 楷体_GB2312 or 仿宋_GB2312).
std::string FontWorld() {
    char world[32] = {};
    const DWORD length = GetEnvironmentVariableA("NOTICE_WINE_FONTS", world, sizeof(world));
    return length > 0 && length < sizeof(world) ? world : "xp";
}

struct ChoiceCase {
    const char* World;
    std::string Written;
    std::string Chosen;
    ChosenFace::Reason Why;
};

using Why = ChosenFace::Reason;

TEST(LabelFont, AFaceNotInstalledIsDrawnInItsInstalledTwin) {
    const ChoiceCase cases[] = {
        // Installed (here through FontSubstitutes): used exactly as written.
        {"xp", "楷体_GB2312", "楷体_GB2312", Why::AsWritten},
        {"xp", "楷体", "楷体", Why::AsWritten},
        // Neither it nor a twin is installed: left to the font mapper.
        {"xp", "仿宋_GB2312", "仿宋_GB2312", Why::AsWritten},
        {"xp", "FangSong", "FangSong", Why::AsWritten},
        {"windows10", "楷体_GB2312", "楷体", Why::Twin},
        {"windows10", "KaiTi_GB2312", "楷体", Why::Twin},
        {"windows10", "仿宋_GB2312", "仿宋", Why::Twin},
        {"windows10", "fangsong_gb2312", "仿宋", Why::Twin},
        {"windows10", "楷体", "楷体", Why::AsWritten},
        {"windows10", "KaiTi", "KaiTi", Why::AsWritten},
        {"windows10", "FangSong", "FangSong", Why::AsWritten},
        // No twins at all.
        {"xp", "宋体", "宋体", Why::AsWritten},
        {"windows10", "宋体", "宋体", Why::AsWritten},
        {"windows10", "微软雅黑", "微软雅黑", Why::AsWritten},
        {"windows10", "Nowhere Sans", "Nowhere Sans", Why::AsWritten},
        {"xp", "", "宋体", Why::TooLong},
        {"windows10", std::string(31, 'F'), "宋体", Why::TooLong},
    };
    const std::string world = FontWorld();
    int run = 0;
    for (const ChoiceCase& c : cases) {
        if (world != c.World) continue;
        ++run;
        const ChosenFace chosen = ChooseFace(c.Written);
        EXPECT_EQ(chosen.Face, c.Chosen) << c.Written;
        EXPECT_EQ(chosen.Why, c.Why) << c.Written;
        settings::FontSpec spec;
        spec.Face = c.Written;
        EXPECT_EQ(std::string(LogFontFromSpec(spec).lfFaceName), c.Chosen) << c.Written;
    }
    EXPECT_GT(run, 0) << "no cases for the font world \"" << world << "\"";
}

TEST(LabelFont, StyleFlagsAndFixedFields) {
    settings::FontSpec spec;
    spec.Bold = true;
    spec.Strikeout = true;
    LOGFONTA font = LogFontFromSpec(spec);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfStrikeOut, 1);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(font.lfPitchAndFamily, DEFAULT_PITCH);

    spec = settings::FontSpec();
    spec.Italic = true;
    spec.Underline = true;
    font = LogFontFromSpec(spec);
    EXPECT_EQ(font.lfWeight, 0);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfStrikeOut, 0);
}

}  // namespace
