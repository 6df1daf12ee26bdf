// The classic frames of a child window, as the system paints them outside
// the client area: an outer edge (thin sunken for a static edge, raised for
// a dialog frame), then a one-pixel line for a border or dialog frame, then
// a sunken edge for a client edge, each inside the one before.
#include "toolkit/offscreen.h"

namespace toolkit {
namespace {

bool HasStaticOuterEdge(DWORD exStyle) {
    return (exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == WS_EX_STATICEDGE;
}

bool HasRaisedOuterEdge(DWORD style, DWORD exStyle) {
    return (style & (WS_THICKFRAME | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME);
}

bool HasFrameLine(DWORD style, DWORD exStyle) {
    return (style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME);
}

// A plain border is a dark line; with a dialog frame or client edge the
// line belongs to the raised face around it.
int FrameLineColour(DWORD style, DWORD exStyle) {
    if (exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE)) return COLOR_3DFACE;
    if (exStyle & WS_EX_STATICEDGE) return COLOR_WINDOWFRAME;
    if (style & (WS_DLGFRAME | WS_THICKFRAME)) return COLOR_3DFACE;
    return COLOR_WINDOWFRAME;
}

void DrawFrameLine(HDC dc, RECT& area, int colour) {
    // What a dialog frame adds beyond its raised edge: 1 pixel by default.
    const int width = GetSystemMetrics(SM_CXDLGFRAME) - GetSystemMetrics(SM_CXEDGE);
    const int height = GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYEDGE);
    const HBRUSH brush = GetSysColorBrush(colour);  // a system brush: never deleted
    const RECT bands[] = {
        {area.left, area.top, area.right, area.top + height},
        {area.left, area.bottom - height, area.right, area.bottom},
        {area.left, area.top, area.left + width, area.bottom},
        {area.right - width, area.top, area.right, area.bottom},
    };
    for (const RECT& band : bands) FillRect(dc, &band, brush);
    InflateRect(&area, -width, -height);
}

}  // namespace

void DrawControlFrame(HDC dc, RECT& area, DWORD style, DWORD exStyle) {
    if (HasStaticOuterEdge(exStyle)) {
        DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else if (HasRaisedOuterEdge(style, exStyle)) {
        DrawEdge(dc, &area, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
    if (HasFrameLine(style, exStyle)) DrawFrameLine(dc, area, FrameLineColour(style, exStyle));
    if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &area, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

}  // namespace toolkit
