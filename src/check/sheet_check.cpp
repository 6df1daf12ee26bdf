#include "check/sheet_check.h"

#include <string>

#include "check/preview.h"

namespace check {
namespace {

// The share of the pixels of one edge row or column of `r` that are off the
// sheet, in parts of the edge's length (compared across edges by cross
// multiplication, so no division is needed).
struct EdgeShare {
    long Off;
    long Length;
};

EdgeShare ColumnOff(const RECT& r, int x, const PictureAlpha& picture) {
    long off = 0;
    for (int y = r.top; y < r.bottom; ++y) off += picture.Opaque(x, y) ? 0 : 1;
    return {off, r.bottom - r.top};
}

EdgeShare RowOff(const RECT& r, int y, const PictureAlpha& picture) {
    long off = 0;
    for (int x = r.left; x < r.right; ++x) off += picture.Opaque(x, y) ? 0 : 1;
    return {off, r.right - r.left};
}

bool Greater(const EdgeShare& a, const EdgeShare& b) { return a.Off * b.Length > b.Off * a.Length; }

// "34 pixels on the left and 12 at the bottom"
std::string Sides(const Overhang& over) {
    const struct {
        int Pixels;
        const char* Where;
    } sides[] = {{over.Left, "on the left"}, {over.Top, "at the top"}, {over.Right, "on the right"},
                 {over.Bottom, "at the bottom"}};
    std::string text;
    bool first = true;
    for (const auto& side : sides) {
        if (side.Pixels == 0) continue;
        if (!text.empty()) text += ", ";
        text += Format(first ? "%d pixels %s" : "%d %s", side.Pixels, side.Where);
        first = false;
    }
    const std::size_t last = text.rfind(", ");
    if (last != std::string::npos) text.replace(last, 2, " and ");
    return text;
}

}  // namespace

PictureAlpha BackdropAlphaPixels() {
    // The same pixels the preview lays under the content window.
    const Picture scroll = ScrollPicture();
    PictureAlpha picture;
    picture.Width = scroll.Width;
    picture.Height = scroll.Height;
    picture.Alpha.reserve(scroll.Pixels.size());
    for (const std::uint32_t pixel : scroll.Pixels) picture.Alpha.push_back(static_cast<BYTE>(pixel >> 24));
    return picture;
}

Overhang OverhangOf(const RECT& rect, const PictureAlpha& picture) {
    Overhang over;
    // Outside the picture nothing is opaque: what lies there is given up at
    // once, and only the rest is looked at pixel by pixel.
    RECT r = rect;
    if (r.left < 0) over.Left = -r.left, r.left = 0;
    if (r.top < 0) over.Top = -r.top, r.top = 0;
    if (r.right > picture.Width) over.Right = r.right - picture.Width, r.right = picture.Width;
    if (r.bottom > picture.Height) over.Bottom = r.bottom - picture.Height, r.bottom = picture.Height;
    while (r.left < r.right && r.top < r.bottom) {
        const EdgeShare shares[4] = {ColumnOff(r, r.left, picture), RowOff(r, r.top, picture),
                                     ColumnOff(r, r.right - 1, picture), RowOff(r, r.bottom - 1, picture)};
        int worst = 0;
        for (int side = 1; side < 4; ++side) {
            if (Greater(shares[side], shares[worst])) worst = side;
        }
        if (shares[worst].Off == 0) return over;
        switch (worst) {
            case 0: ++over.Left, ++r.left; break;
            case 1: ++over.Top, ++r.top; break;
            case 2: ++over.Right, --r.right; break;
            default: ++over.Bottom, --r.bottom; break;
        }
    }
    over.Nowhere = true;
    return over;
}

void CheckOnSheet(const std::vector<CheckedLabel>& labels, const std::vector<IniLine>& lines, Report& report) {
    const PictureAlpha picture = BackdropAlphaPixels();
    if (picture.Alpha.empty()) return;
    for (const CheckedLabel& label : labels) {
        const RECT& r = label.Rect;
        if (r.left >= r.right || r.top >= r.bottom) continue;  // shows nothing
        const Overhang over = OverhangOf(r, picture);
        if (!over.Any()) continue;
        const int left = r.left + over.Left;
        const int top = r.top + over.Top;
        const int width = r.right - over.Right - left;
        const int height = r.bottom - over.Bottom - top;
        const std::string off = over.Nowhere ? std::string("wholly off the scroll's opaque sheet")
                                             : "off the scroll's opaque sheet by " + Sides(over);
        const std::string move = over.Nowhere ? std::string("Move it onto the scroll.")
                                              : Format("Move it onto the sheet, e.g. %s=%d %s=%d %s=%d %s=%d.",
                                                       EdgeKeys[0], left, EdgeKeys[1], top, EdgeKeys[2], width,
                                                       EdgeKeys[3], height);
        AddFallback(report, PlacingLines(label, lines).c_str(), 0,
                    Format("[%s] places %s at %ld,%ld, %ld x %ld pixels, %s: text there shows over whatever is "
                           "behind the scroll. %s",
                           label.Box.Section, label.Called, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           off.c_str(), move.c_str()));
    }
}

}  // namespace check
