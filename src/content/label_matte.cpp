#include "content/label_matte.h"

#include <windows.h>

#include "forms/forms.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

void LayLabelOnSheet(const backdrop::BackdropSheet& sheet, const char* label) {
    HWND handle = toolkit::ControlHandle(ContentWindow, label);
    RECT client{};
    if (!handle || !GetClientRect(handle, &client)) return;
    // A border drawn by the system lies outside the client area: the rows
    // that matter start below it. The content window has no frame, and the
    // backdrop holds it over the picture's top-left corner.
    MapWindowPoints(handle, toolkit::WindowHandle(ContentWindow), reinterpret_cast<POINT*>(&client), 2);
    std::vector<COLORREF> rows = sheet.RowsUnder(client);
    if (rows.empty() && client.right > client.left && client.bottom > client.top) {
        toolkit::Trace("label %s at (%ld, %ld) lies on no part of the scroll's sheet%s: its glyphs keep solid edges",
                       label, client.left, client.top, sheet.Decoded() ? "" : " (the picture did not decode)");
    }
    toolkit::SetLabelMatte(ContentWindow, label, rows);
}
