// The cost of painting a label over a colour key, in one process: the body
// label (416 x 390, 宋体 12 points, wrapped, full of text), the title
// (304 x 56, 楷体 28 points) and the link (220 x 20, 宋体 10 points,
// underlined), each at its default place, painted into a screen-compatible
// memory DC three ways in turn: with solid glyph edges, with edges blended
// into one colour (the sheet's mean under the whole label), and blended row
// by row into the sheet beneath, as the program paints them. Also what the
// program spends once at start-up on the rows: decoding the picture again
// and reading the rows under the three labels.
//
//   label_paint_bench [--calls N]     (default 40 calls of each, after 3 unrecorded)
//
// Prints one line per label and one for the start-up cost: medians with
// [min p25 median p75 max], in ms.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backdrop/backdrop_image.h"
#include "backdrop/backdrop_sheet.h"
#include "backdrop/layered_image_painter.h"
#include "clock.h"
#include "figures.h"
#include "forms/default_web_address.h"
#include "forms/forms.h"
#include "toolkit/label_painting.h"
#include "toolkit/unique_handles.h"

namespace {

constexpr int WarmupCalls = 3;

struct Case {
    const char* Name;
    LabelRectangle Place;
    int FontHeight;  // pixels at 96 dots per inch
    const char* Face;
    bool WordWrap;
    bool Underline;
    std::string Caption;
};

std::string BodyFullOfText() {
    std::string text;
    const std::string piece = "各位同事：本周六晚间将进行网络设备升级，请提前保存工作文件。 notice ";
    while (text.size() < 64 * 1024) text += piece;
    return text;
}

toolkit::LabelLook LookFor(const Case& c, const std::vector<COLORREF>& matte) {
    toolkit::LabelLook look;
    look.BackColour = KeyColour;
    look.OverColourKey = true;
    look.Matte = matte;
    look.WordWrap = c.WordWrap;
    look.HasFont = true;
    look.Font.lfHeight = c.FontHeight;
    look.Font.lfUnderline = c.Underline;
    lstrcpynA(look.Font.lfFaceName, c.Face, LF_FACESIZE);
    return look;
}

RECT AreaOf(const LabelRectangle& place) {
    return RECT{place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
}

// The mean of the rows, weighted alike: one colour for the whole label.
std::vector<COLORREF> OneColour(const std::vector<COLORREF>& rows) {
    if (rows.empty()) return rows;
    unsigned long sums[3] = {0, 0, 0};
    for (COLORREF row : rows) {
        sums[0] += GetRValue(row);
        sums[1] += GetGValue(row);
        sums[2] += GetBValue(row);
    }
    const unsigned long n = static_cast<unsigned long>(rows.size());
    return {RGB((sums[0] + n / 2) / n, (sums[1] + n / 2) / n, (sums[2] + n / 2) / n)};
}

std::vector<double> Paint(HDC dc, const Case& c, const toolkit::LabelLook& look, int calls) {
    std::vector<double> samples;
    const RECT client{0, 0, c.Place.Width, c.Place.Height};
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
    // GDI+ runs, as in the program, before the picture is decoded.
    const LayeredImagePainter gdiplus;
    const Case cases[] = {
        {"body label paint", BodyRectangle, -16, "宋体", true, false, BodyFullOfText()},
        {"title label paint", TitleRectangle, -37, "楷体_GB2312", false, false, "公告"},
        {"link label paint", LinkRectangle, -13, "宋体", false, true, DefaultWebAddress},
    };

    std::vector<double> decodes;
    std::vector<double> reads;
    std::vector<std::vector<COLORREF>> rows;
    for (int i = 0; i < WarmupCalls + calls; ++i) {
        const LONGLONG start = bench::Ticks();
        const backdrop::BackdropSheet sheet(BackdropImage, BackdropImageSize);
        const LONGLONG decoded = bench::Ticks();
        rows.clear();
        for (const Case& c : cases) rows.push_back(sheet.RowsUnder(AreaOf(c.Place)));
        const LONGLONG read = bench::Ticks();
        if (!sheet.Decoded()) {
            std::fprintf(stderr, "label_paint_bench: the picture did not decode\n");
            return 1;
        }
        if (i < WarmupCalls) continue;
        decodes.push_back(bench::Milliseconds(decoded - start));
        reads.push_back(bench::Milliseconds(read - decoded));
    }

    const toolkit::WindowDc screen(nullptr);
    const toolkit::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    const toolkit::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 416, 390));
    if (!dc || !bitmap) {
        std::fprintf(stderr, "label_paint_bench: no memory DC\n");
        return 1;
    }
    const toolkit::ScopedSelect selected(dc.get(), bitmap.get());
    for (std::size_t k = 0; k < sizeof(cases) / sizeof(cases[0]); ++k) {
        const Case& c = cases[k];
        const toolkit::LabelLook looks[] = {LookFor(c, {}), LookFor(c, OneColour(rows[k])), LookFor(c, rows[k])};
        std::vector<double> samples[3];
        for (const toolkit::LabelLook& look : looks) Paint(dc.get(), c, look, WarmupCalls);
        for (int i = 0; i < calls; ++i) {
            for (int way = 0; way < 3; ++way) {
                for (double s : Paint(dc.get(), c, looks[way], 1)) samples[way].push_back(s);
            }
        }
        const bench::Spread solid = bench::SpreadOf(samples[0]);
        const bench::Spread one = bench::SpreadOf(samples[1]);
        const bench::Spread perRow = bench::SpreadOf(samples[2]);
        std::printf("%s: solid edges %.2f ms [%s]; blended into one colour %.2f ms [%s]; "
                    "blended row by row %.2f ms [%s]; %zu calls each\n",
                    c.Name, solid.Median, bench::QuartileText(solid, 2).c_str(), one.Median,
                    bench::QuartileText(one, 2).c_str(), perRow.Median, bench::QuartileText(perRow, 2).c_str(),
                    solid.Count);
    }
    const bench::Spread decode = bench::SpreadOf(decodes);
    const bench::Spread read = bench::SpreadOf(reads);
    std::printf("sheet rows at start-up: picture decoded %.2f ms [%s]; rows under the three labels %.3f ms [%s]; "
                "%zu runs\n",
                decode.Median, bench::QuartileText(decode, 2).c_str(), read.Median,
                bench::QuartileText(read, 3).c_str(), decode.Count);
    return 0;
}
