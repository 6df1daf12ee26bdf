// notice-check's measures of what the announcement shows: how far a label
// leaves the scroll's opaque sheet, how much of the body fits its label,
// what the reader sees of bytes that are no GBK text, which addresses are
// web addresses and which faces Windows substitutes on purpose.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <io.h>
#include <string>

#include "backdrop/layered_image_painter.h"
#include "check/body_encoding_check.h"
#include "check/body_fit_check.h"
#include "check/console_text.h"
#include "check/font_check.h"
#include "check/label_layout.h"
#include "check/link_check.h"
#include "check/sheet_check.h"
#include "content/label_font.h"
#include "toolkit/unique_handles.h"

namespace {

using check::Overhang;
using check::PictureAlpha;

// A 20 x 20 picture whose opaque sheet is the square 5..14 on both axes,
// with one translucent pixel at its top left corner.
PictureAlpha SmallSheet() {
    PictureAlpha picture;
    picture.Width = picture.Height = 20;
    picture.Alpha.assign(400, 0);
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x) picture.Alpha[y * 20 + x] = 255;
    }
    picture.Alpha[5 * 20 + 5] = 128;
    return picture;
}

TEST(Overhang, EdgesAreGivenUpUntilTheRestLiesOnTheSheet) {
    const struct {
        const char* Name;
        RECT Rect;
        Overhang Expected;
    } cases[] = {
        {"on the sheet", {6, 6, 14, 14}, {}},
        {"over the left edge", {2, 7, 10, 12}, {3, 0, 0, 0, false}},
        {"over the left and bottom edges", {3, 8, 10, 18}, {2, 0, 0, 3, false}},
        {"left of the picture itself", {-4, 7, 10, 12}, {9, 0, 0, 0, false}},
        // The translucent corner pixel costs one column more: the left
        // edge goes first where edges are as far off.
        {"the whole picture", {0, 0, 20, 20}, {6, 5, 5, 5, false}},
        {"over the corner", {5, 5, 10, 10}, {1, 0, 0, 0, false}},
        {"beside the sheet", {16, 0, 19, 4}, {0, 0, 0, 0, true}},
        {"beyond the picture", {-100, -100, -90, -90}, {0, 0, 0, 0, true}},
    };
    const PictureAlpha picture = SmallSheet();
    for (const auto& c : cases) {
        const Overhang over = check::OverhangOf(c.Rect, picture);
        EXPECT_EQ(over.Nowhere, c.Expected.Nowhere) << c.Name;
        if (c.Expected.Nowhere) continue;
        EXPECT_EQ(over.Left, c.Expected.Left) << c.Name;
        EXPECT_EQ(over.Top, c.Expected.Top) << c.Name;
        EXPECT_EQ(over.Right, c.Expected.Right) << c.Name;
        EXPECT_EQ(over.Bottom, c.Expected.Bottom) << c.Name;
        EXPECT_EQ(over.Any(), c.Expected.Any()) << c.Name;
    }
}

TEST(BackdropAlpha, TheScrollAsThePainterDrawsItHoldsTheDefaultLabels) {
    const LayeredImagePainter gdiplus;
    const PictureAlpha picture = check::BackdropAlphaPixels();
    ASSERT_EQ(picture.Width, 520);
    ASSERT_EQ(picture.Height, 670);
    // The corners lie outside the scroll's ragged edge; its middle is sheet.
    EXPECT_FALSE(picture.Opaque(0, 0));
    EXPECT_FALSE(picture.Opaque(519, 669));
    EXPECT_TRUE(picture.Opaque(260, 335));
    for (const LabelRectangle& r : {TitleRectangle, BodyRectangle, LinkRectangle}) {
        const RECT rect{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
        EXPECT_FALSE(check::OverhangOf(rect, picture).Any()) << r.Left << "," << r.Top;
    }
}

// A body label in a fresh FontSpec's font (宋体, 9 points), 416 pixels wide
// and `height` high, with or without its gradient frame.
check::CheckedLabel BodyLabel(int height, bool framed) {
    check::CheckedLabel label{"the body label", BodyBox, BodyFont, RECT{0, 0, 416, height}, {}, {}, "宋体", 0};
    label.Look.WordWrap = true;
    label.Look.HasFont = true;
    label.Look.Font = LogFontFromSpec(label.Font);
    if (framed) {
        label.Look.Border = toolkit::LabelBorder::Gradient;
        label.Look.FrameWidth = 8;
        label.Look.FrameColours[0] = label.Look.FrameColours[2] = RGB(128, 128, 128);
        label.Look.FrameColours[1] = RGB(255, 255, 255);
    }
    return label;
}

TEST(BodyFit, WholeLinesOfTheTextAreaAndTheFirstLineCutOff) {
    std::string text;
    for (int n = 1; n <= 10; ++n) text += "line " + std::to_string(n) + "\r\n";
    const toolkit::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    for (bool framed : {false, true}) {
        const check::CheckedLabel body = BodyLabel(100, framed);
        const check::BodyFit fit = check::FitBody(dc.get(), body, text);
        ASSERT_GT(fit.LineHeight, 1);
        // The gradient frame takes 8 pixels off each side of the text area.
        const int fits = (framed ? 100 - 16 : 100) / fit.LineHeight;
        EXPECT_EQ(fit.LinesFit, fits) << framed;
        EXPECT_EQ(fit.LinesNeeded, 10) << framed;
        EXPECT_FALSE(fit.MoreThanNeeded);
        EXPECT_EQ(text.substr(fit.FirstCut, 8), "line " + std::to_string(fits + 1) + "\r\n") << framed;
    }
    const check::BodyFit all = check::FitBody(dc.get(), BodyLabel(400, false), text);
    EXPECT_EQ(all.FirstCut, text.size());
}

TEST(BodyFit, ALongTextIsMeasuredAsFarAsTheLabelLaysItOut) {
    const toolkit::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    std::string lines;
    for (int n = 0; n < 2000; ++n) lines += "line\r\n";
    const check::BodyFit fit = check::FitBody(dc.get(), BodyLabel(100, false), lines);
    EXPECT_TRUE(fit.MoreThanNeeded);
    EXPECT_LT(fit.LinesNeeded, 2000);
    EXPECT_GT(fit.LinesNeeded, fit.LinesFit);
    EXPECT_EQ(fit.FirstCut, 6u * static_cast<unsigned>(fit.LinesFit));
}

TEST(BodyEncoding, WhatTheReaderSeesOfBytesNoGbkHolds) {
    const struct {
        std::string Bytes;
        std::string Shown;
        std::size_t FirstBad;
    } cases[] = {
        {"plain text", "plain text", std::string::npos},
        {"通知", "通知", std::string::npos},
        {"a\xFF" "b", "a?b", 1},                       // no character at all
        {"\xA1\x30 one", "?0 one", 0},                  // a lead byte before a digit stands alone
        {"ok\xA1", "ok?", 2},                            // a lead byte at the end
        {"\xAA\xA1", "?", 0},                            // user-defined: no font draws it
        {"\xEF\xBB\xBF", "锘?", 2},                     // UTF-8's byte-order mark
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check::AsShown(c.Bytes), c.Shown) << c.Bytes;
        EXPECT_EQ(check::FirstNonAnsiSequence(c.Bytes), c.FirstBad) << c.Bytes;
    }
}

TEST(WebAddress, HttpOrHttpsInAnyCase) {
    const struct {
        const char* Address;
        bool Web;
    } cases[] = {
        {"http://example.com/", true}, {"https://example.com/", true}, {"HTTPS://EXAMPLE.COM", true},
        {"Http://x", true},            {"www.example.com", false},     {"https:/example.com", false},
        {"ftp://example.com", false},  {"file:///C:/x", false},        {"", false},
        {"http:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(check::IsWebAddress(c.Address), c.Web) << c.Address;
}

TEST(FontSubstitutes, TheFacesWindowsMapsOnPurpose) {
    // The prefix maps 宋体 and 楷体_GB2312 to the installed CJK fonts.
    EXPECT_EQ(check::SubstituteOf("宋体"), "AR PL UMing CN");
    EXPECT_EQ(check::SubstituteOf("楷体_GB2312"), "AR PL UKai CN");
    EXPECT_EQ(check::SubstituteOf("微软雅黑"), "");
    EXPECT_EQ(check::SubstituteOf(""), "");
}

TEST(ConsoleText, GbkShownInTheConsolesCodePage) {
    const struct {
        unsigned CodePage;
        std::string Expected;
    } cases[] = {
        {936, "预览 / preview"},                                     // as composed
        {CP_UTF8, "\xe9\xa2\x84\xe8\xa7\x88 / preview"},          // chcp 65001
        {437, "?? / preview"},                                      // no Chinese in it
        {1252, "?? / preview"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Expected, check::InCodePage("预览 / preview", c.CodePage)) << "code page " << c.CodePage;
    }
    EXPECT_EQ("", check::InCodePage("", CP_UTF8));
}

TEST(ConsoleText, AFileGetsGbkAndAConsoleItsOwnCodePage) {
    FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(check::TextCodePage, check::OutputCodePageOf(file));
    std::fclose(file);

    // A console of this process's own, switched away from GBK.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    ASSERT_TRUE(SetConsoleOutputCP(CP_UTF8));
    // Opened for reading too, as a console's standard output is: the
    // console mode of a write-only console handle cannot be asked.
    const HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, output);
    FILE* console = _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(output), 0), "w");
    ASSERT_NE(nullptr, console);  // closing it closes the handle
    EXPECT_EQ(static_cast<unsigned>(CP_UTF8), check::OutputCodePageOf(console));
    std::fclose(console);
    FreeConsole();
}

}  // namespace
