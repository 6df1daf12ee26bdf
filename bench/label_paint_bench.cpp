// The cost of painting a label over a colour key, in one process: the body
// label (416 x 390, 宋体 12 points, wrapped, full of text) and the title
// (304 x 56, 楷体 28 points), each painted into a screen-compatible memory
// DC with solid glyph edges and with edges blended into a matte colour,
// alternately.
//
//   label_paint_bench [--calls N]     (default 40 calls of each, after 3 unrecorded)
//
// Prints one line per label: the median and spread of each way, in ms.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clock.h"
#include "figures.h"
#include "forms/forms.h"
#include "toolkit/label_painting.h"
#include "toolkit/unique_handles.h"

namespace {

constexpr int WarmupCalls = 3;

struct Case {
    const char* Name;
    int Width;
    int Height;
    int FontHeight;  // pixels at 96 dots per inch
    const char* Face;
    bool WordWrap;
    std::string Caption;
};

std::string BodyFullOfText() {
    std::string text;
    const std::string piece = "各位同事：本周六晚间将进行网络设备升级，请提前保存工作文件。 notice ";
    while (text.size() < 64 * 1024) text += piece;
    return text;
}

toolkit::LabelLook LookFor(const Case& c, bool matte) {
    toolkit::LabelLook look;
    look.BackColour = KeyColour;
    look.OverColourKey = true;
    look.MatteColour = matte ? SheetColour : toolkit::DefaultColour;
    look.WordWrap = c.WordWrap;
    look.HasFont = true;
    look.Font.lfHeight = c.FontHeight;
    lstrcpynA(look.Font.lfFaceName, c.Face, LF_FACESIZE);
    return look;
}

std::vector<double> Paint(HDC dc, const Case& c, const toolkit::LabelLook& look, int calls) {
    std::vector<double> samples;
    const RECT client{0, 0, c.Width, c.Height};
    for (int i = 0; i < calls; ++i) {
        const LONGLONG start = bench::Ticks();
        toolkit::PaintLabel(dc, client, look, c.Caption);
        GdiFlush();
        samples.push_back(bench::Milliseconds(bench::Ticks() - start));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    int calls = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--calls" && i + 1 < argc) {
            calls = std::atoi(argv[++i]);
            if (calls < 1) {
                std::fprintf(stderr, "label_paint_bench: --calls needs a whole number of at least 1\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "label_paint_bench: unknown option %s (usage: label_paint_bench [--calls N])\n",
                         option.c_str());
            return 2;
        }
    }
    const Case cases[] = {
        {"body label paint", 416, 390, -16, "宋体", true, BodyFullOfText()},
        {"title label paint", 304, 56, -37, "楷体_GB2312", false, "公告"},
    };
    const toolkit::WindowDc screen(nullptr);
    const toolkit::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    const toolkit::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 416, 390));
    if (!dc || !bitmap) {
        std::fprintf(stderr, "label_paint_bench: no memory DC\n");
        return 1;
    }
    const toolkit::ScopedSelect selected(dc.get(), bitmap.get());
    for (const Case& c : cases) {
        const toolkit::LabelLook solid = LookFor(c, false);
        const toolkit::LabelLook smooth = LookFor(c, true);
        Paint(dc.get(), c, solid, WarmupCalls);
        Paint(dc.get(), c, smooth, WarmupCalls);
        std::vector<double> solidSamples;
        std::vector<double> smoothSamples;
        for (int i = 0; i < calls; ++i) {
            for (double s : Paint(dc.get(), c, solid, 1)) solidSamples.push_back(s);
            for (double s : Paint(dc.get(), c, smooth, 1)) smoothSamples.push_back(s);
        }
        const bench::Spread a = bench::SpreadOf(solidSamples);
        const bench::Spread b = bench::SpreadOf(smoothSamples);
        std::printf("%s: solid edges %.2f ms [%s]; blended into the matte %.2f ms [%s]; %zu calls each\n", c.Name,
                    a.Median, bench::QuartileText(a, 2).c_str(), b.Median, bench::QuartileText(b, 2).c_str(),
                    a.Count);
    }
    return 0;
}
