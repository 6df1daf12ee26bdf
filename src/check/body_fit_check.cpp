#include "check/body_fit_check.h"

#include <algorithm>
#include <vector>

#include "check/body_encoding_check.h"
#include "check/font_check.h"
#include "content/body_text.h"
#include "toolkit/trace.h"
#include "toolkit/unique_handles.h"
#include "toolkit/visible_text.h"

namespace check {
namespace {

// Where each character of the first `length` bytes ends, a double-byte
// character taken whole.
std::vector<std::size_t> CharacterEnds(const std::string& text, std::size_t length) {
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < length;) {
        at += IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < length ? 2 : 1;
        ends.push_back(at);
    }
    return ends;
}

bool IsWordByte(char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; }

// The start of the line the shortest prefix reaching below `fitHeight` ends
// in: its last character, or the start of the word it is part of, since a
// cut word may fit where the whole one wraps.
std::size_t FirstCutOff(HDC dc, const std::string& text, std::size_t length, const RECT& area, UINT format,
                        long fitHeight) {
    const std::vector<std::size_t> ends = CharacterEnds(text, length);
    const auto reaching = std::partition_point(ends.begin(), ends.end(), [&](std::size_t end) {
        return toolkit::LaidOutHeight(dc, text, end, area, format) <= fitHeight;
    });
    if (reaching == ends.end()) return length;
    std::size_t cut = reaching == ends.begin() ? 0 : *(reaching - 1);
    while (cut > 0 && IsWordByte(text[cut]) && IsWordByte(text[cut - 1])) --cut;
    while (cut < length && (text[cut] == ' ' || text[cut] == '\r' || text[cut] == '\n')) ++cut;
    return cut;
}

}  // namespace

BodyFit FitBody(HDC dc, const CheckedLabel& body, const std::string& text) {
    BodyFit fit;
    const toolkit::UniqueFont font = toolkit::CreateLabelFont(body.Look);
    const toolkit::ScopedSelect selected(dc,
                                         font ? static_cast<HGDIOBJ>(font.get()) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    fit.LineHeight = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
    const RECT client{0, 0, body.Rect.right - body.Rect.left, body.Rect.bottom - body.Rect.top};
    const RECT area = toolkit::LabelTextArea(client, body.Look);
    const UINT format = toolkit::LabelTextFormat(body.Look);
    const long areaHeight = area.bottom - area.top;
    fit.LinesFit = static_cast<int>(areaHeight / fit.LineHeight);
    // The label hands DrawText only the part of a long text that reaches
    // below its area; the rest cannot show either way.
    const std::size_t length = toolkit::VisibleTextLength(dc, text, area, format);
    fit.MoreThanNeeded = length < text.size();
    const long needed = toolkit::LaidOutHeight(dc, text, length, area, format);
    fit.LinesNeeded = static_cast<int>((needed + fit.LineHeight - 1) / fit.LineHeight);
    fit.FirstCut = needed > areaHeight
                       ? FirstCutOff(dc, text, length, area, format, static_cast<long>(fit.LinesFit) * fit.LineHeight)
                       : text.size();
    return fit;
}

void CheckBodyFits(HDC dc, const CheckedLabel& body, const std::string& path, Report& report) {
    const std::string text = LoadBodyTextFrom(path);
    if (text.empty() || body.Rect.right <= body.Rect.left) return;
    const BodyFit fit = FitBody(dc, body, text);
    if (fit.FirstCut >= text.size()) return;
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + fit.FirstCut, '\n'));
    // What the reader would have seen next, as the label would show it.
    const std::size_t restEnd = std::min(text.find_first_of("\r\n", fit.FirstCut), fit.FirstCut + 64);
    const std::string rest = AsShown(text.substr(fit.FirstCut, restEnd - fit.FirstCut));
    AddFallback(report, path.c_str(), line,
                Format("the text needs %s%d lines in the body label, but %d fit (%ld pixels high, lines of %d "
                       "pixels in \"%s\" %d points, %ld pixels wide): from \"%s\" on it is not shown. Shorten the "
                       "text, or make [%s] %s larger or [%s] %s smaller.",
                       fit.MoreThanNeeded ? "more than " : "", fit.LinesNeeded, fit.LinesFit,
                       body.Rect.bottom - body.Rect.top, fit.LineHeight, FaceUsed(dc, body).c_str(), body.Font.Size,
                       body.Rect.right - body.Rect.left, toolkit::ExcerptOf(rest, 24).Text, body.Box.Section,
                       EdgeKeys[3], body.FontKeys.Section, settings::SizeKey));
}

}  // namespace check
