#include "toolkit/label_painting.h"

#include <algorithm>

#include "toolkit/colours.h"
#include "toolkit/gradient_frame.h"
#include "toolkit/unique_handles.h"
#include "toolkit/visible_text.h"

namespace toolkit {
namespace {

constexpr int MaxBorder = static_cast<int>(LabelBorder::Gradient);

UINT HorizontalFormat(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Left: return DT_LEFT;
    case HorizontalAlignment::Centre: return DT_CENTER;
    case HorizontalAlignment::Right: return DT_RIGHT;
    }
    return DT_LEFT;
}

UINT VerticalFormat(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::Top: return DT_TOP;
    case VerticalAlignment::Centre: return DT_VCENTER;
    case VerticalAlignment::Bottom: return DT_BOTTOM;
    }
    return DT_VCENTER;
}

// The stock DEFAULT_GUI_FONT as a record, for drawing it in another quality.
LOGFONTA DefaultGuiFontRecord() {
    LOGFONTA record{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(record), &record);
    return record;
}

}  // namespace

UniqueFont CreateLabelFont(const LabelLook& look) {
    const BYTE quality = LabelFontQuality(look);
    if (!look.HasFont && quality == PROOF_QUALITY) return UniqueFont();
    const LOGFONTA record = LabelFontRecord(look.HasFont ? look.Font : DefaultGuiFontRecord(), quality);
    return UniqueFont(CreateFontIndirectA(&record));
}

namespace {

// DrawText of the caption into `area` of `dc` in `colour`.
void DrawCaptionText(HDC dc, const RECT& area, const LabelLook& look, HFONT font, COLORREF colour,
                     const std::string& caption) {
    const ScopedSelect selected(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    const UINT format = LabelTextFormat(look);
    const std::size_t length = VisibleTextLength(dc, caption, area, format);
    RECT text = area;
    DrawTextA(dc, caption.data(), static_cast<int>(length), &text, format);
}

bool BlendsIntoMatte(const LabelLook& look) { return look.OverColourKey && !look.Matte.empty(); }

// A DIB section pixel (0x00RRGGBB) from a colour reference (0x00BBGGRR).
DWORD DibPixel(COLORREF colour) {
    return static_cast<DWORD>(GetRValue(colour)) << 16 | static_cast<DWORD>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

// `text` over `matte` in the proportion `coverage` (0-255) of one channel.
DWORD Blend(DWORD text, DWORD matte, DWORD coverage) {
    return (text * coverage + matte * (255 - coverage) + 127) / 255;
}

// The matte beneath row `row` of the client area.
COLORREF MatteOfRow(const std::vector<COLORREF>& matte, int row) {
    const std::size_t index = row < 0 ? 0 : static_cast<std::size_t>(row);
    return matte[std::min(index, matte.size() - 1)];
}

// The caption drawn white on black is the glyphs' coverage of each pixel:
// 0 where no glyph touches it (the background, whatever the text and matte
// colours are, so text that happens to be the matte colour is not cut out),
// up to 255 inside the strokes. Each channel is blended on its own, into
// the matte of the pixel's row: the first of the `height` rows of `width`
// pixels is row `firstRow` of the client area.
void ComposeOverMatte(DWORD* pixels, int width, int height, int firstRow, const LabelLook& look, COLORREF key) {
    const DWORD textPixel = DibPixel(look.TextColour);
    const DWORD keyPixel = DibPixel(key);
    for (int y = 0; y < height; ++y) {
        const DWORD mattePixel = DibPixel(MatteOfRow(look.Matte, firstRow + y));
        DWORD* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const DWORD coverage = row[x] & 0xFFFFFF;
            if (coverage == 0) {
                row[x] = keyPixel;
                continue;
            }
            DWORD blended = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                blended |= Blend(textPixel >> shift & 0xFF, mattePixel >> shift & 0xFF, coverage >> shift & 0xFF)
                           << shift;
            }
            row[x] = blended;
        }
    }
}

// Paints the part of `area` inside the DC's clipping region through a DIB
// section: the glyphs' coverage first, then the composed pixels in one blit.
// `clientTop` is where the matte's first row lies. Returns false, having
// drawn nothing, when the off-screen bitmap cannot be had.
bool DrawCaptionOverMatte(HDC dc, const RECT& area, int clientTop, const LabelLook& look, HFONT font,
                          const std::string& caption) {
    RECT box;
    if (GetClipBox(dc, &box) == NULLREGION || !IntersectRect(&box, &box, &area)) return true;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const UniqueMemoryDc memory(CreateCompatibleDC(dc));
    if (!bitmap || !memory || !bits) return false;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    DWORD* pixels = static_cast<DWORD*>(bits);
    {
        const ScopedSelect selected(memory.get(), bitmap.get());
        std::fill(pixels, pixels + count, 0);
        RECT shifted = area;
        OffsetRect(&shifted, -box.left, -box.top);
        DrawCaptionText(memory.get(), shifted, look, font, RGB(255, 255, 255), caption);
        GdiFlush();  // the bits are read directly next
        ComposeOverMatte(pixels, width, height, box.top - clientTop, look, ResolveColour(look.BackColour));
        BitBlt(dc, box.left, box.top, width, height, memory.get(), 0, 0, SRCCOPY);
    }
    return true;
}

void FillBackground(HDC dc, const RECT& area, const LabelLook& look) {
    const UniqueBrush background(CreateSolidBrush(ResolveColour(look.BackColour)));
    FillRect(dc, &area, background.get());
}

}  // namespace

LabelLook LookOf(const LabelProperties& properties) {
    LabelLook look;
    look.Border = HeldBorder(static_cast<int>(properties.Border));
    look.FrameWidth = properties.GradientFrameWidth;
    for (int i = 0; i < 3; ++i) look.FrameColours[i] = properties.GradientFrameColours[i];
    look.HasFont = properties.Font != nullptr;
    if (properties.Font) look.Font = *properties.Font;
    look.TextColour = properties.TextColour;
    look.BackColour = properties.BackColour;
    look.HAlign = properties.HAlign;
    look.VAlign = properties.VAlign;
    look.WordWrap = properties.WordWrap;
    return look;
}

LabelBorder HeldBorder(int border) {
    return static_cast<LabelBorder>(border < 0 ? 0 : (border > MaxBorder ? MaxBorder : border));
}

bool DrawsGradientFrame(const LabelLook& look) {
    return look.Border == LabelBorder::Gradient && look.FrameWidth > 0 &&
           FrameGradient(look.FrameColours).Drawable();
}

RECT LabelTextArea(const RECT& client, const LabelLook& look) {
    RECT area = client;
    if (!DrawsGradientFrame(look)) return area;
    InflateRect(&area, -look.FrameWidth, -look.FrameWidth);
    // A frame wider than half the label leaves no room, not a negative one.
    if (area.right < area.left) area.left = area.right = (client.left + client.right) / 2;
    if (area.bottom < area.top) area.top = area.bottom = (client.top + client.bottom) / 2;
    return area;
}

UINT LabelTextFormat(const LabelLook& look) {
    const UINT format = DT_NOCLIP | HorizontalFormat(look.HAlign);
    if (look.WordWrap) return format | DT_WORDBREAK | DT_VCENTER;
    return format | DT_SINGLELINE | VerticalFormat(look.VAlign);
}

BYTE LabelFontQuality(const LabelLook& look) {
    if (!look.OverColourKey) return PROOF_QUALITY;
    return BlendsIntoMatte(look) ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
}

LOGFONTA LabelFontRecord(const LOGFONTA& font, BYTE quality) {
    LOGFONTA record = font;
    record.lfCharSet = DEFAULT_CHARSET;
    record.lfOutPrecision = OUT_DEFAULT_PRECIS;
    record.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    record.lfQuality = quality;
    record.lfPitchAndFamily = DEFAULT_PITCH;
    return record;
}

void PaintLabel(HDC dc, const RECT& client, const LabelLook& look, const std::string& caption) {
    const SavedDcState saved(dc);
    if (DrawsGradientFrame(look)) DrawGradientFrame(dc, client, look.FrameWidth, FrameGradient(look.FrameColours));
    const RECT area = LabelTextArea(client, look);
    // DrawText with DT_NOCLIP does not clip; this keeps the text in the area.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    if (caption.empty()) {
        FillBackground(dc, area, look);
        return;
    }
    if (BlendsIntoMatte(look)) {
        if (DrawCaptionOverMatte(dc, area, client.top, look, CreateLabelFont(look).get(), caption)) return;
        // No off-screen bitmap: solid edges straight onto the key colour.
        LabelLook solid = look;
        solid.Matte.clear();
        FillBackground(dc, area, solid);
        DrawCaptionText(dc, area, solid, CreateLabelFont(solid).get(), solid.TextColour, caption);
        return;
    }
    FillBackground(dc, area, look);
    DrawCaptionText(dc, area, look, CreateLabelFont(look).get(), look.TextColour, caption);
}

}  // namespace toolkit
