/*
 * Helpers shared by the toolkit tests: a process-wide event log, builders that fill window and
 * control definitions with test geometry, a message pump with a deadline, a scoped override of the
 * thread's keyboard state, a memory canvas whose pixels are read straight from a top-down 32-bit
 * DIB section, a solid-colour JPEG encoder over libjpeg, and a trace capture built on a vectored
 * exception handler. PlacedWindow builds on TestWindow, and the label, button and timer builders
 * build on Control. The event log and the captured lines are function-local statics that outlive
 * each test, so fixtures and TraceCapture clear them before use.
 */
#include "toolkit_support.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "toolkit/message_loop.h"
#include "toolkit/toolkit.h"

namespace toolkitsupport {

// A function-local static, made on first use and kept across every test.
std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

void Record(const std::string& entry) { EventLog().push_back(entry); }

// PlacedWindow overwrites Left and Top of 10. The window tests expect a load without a manual
// start to centre the window and ignore them.
toolkit::WindowDefinition TestWindow(const char* name, int width, int height) {
    toolkit::WindowDefinition window{};
    window.Name = name;
    window.Common.Left = 10;
    window.Common.Top = 10;
    window.Common.Width = width;
    window.Common.Height = height;
    return window;
}

toolkit::WindowDefinition PlacedWindow(const char* name, RECT place) {
    // RECT right and bottom are exclusive edges, so {37, 21, 137, 81} gives a 100 by 60 window.
    toolkit::WindowDefinition window = TestWindow(name, place.right - place.left, place.bottom - place.top);
    window.Start = toolkit::StartPosition::Manual;
    window.Common.Left = place.left;
    window.Common.Top = place.top;
    return window;
}

namespace {

toolkit::ControlDefinition Control(const char* name, toolkit::ControlKind kind, RECT place) {
    // Value-initialised, so every field not set here starts zeroed.
    toolkit::ControlDefinition control{};
    control.Name = name;
    control.Kind = kind;
    control.Common.Left = place.left;
    control.Common.Top = place.top;
    control.Common.Width = place.right - place.left;
    control.Common.Height = place.bottom - place.top;
    return control;
}

}  // namespace

toolkit::ControlDefinition LabelControl(const char* name, RECT place, const char* caption) {
    toolkit::ControlDefinition label = Control(name, toolkit::ControlKind::Label, place);
    label.Label.Caption = caption;
    return label;
}

toolkit::ControlDefinition ButtonControl(const char* name, RECT place) {
    return Control(name, toolkit::ControlKind::PictureButton, place);
}

toolkit::ControlDefinition TimerControl(const char* name, int period) {
    // A timer gets a fixed 30 by 28 rectangle and starts hidden.
    toolkit::ControlDefinition timer = Control(name, toolkit::ControlKind::Timer, RECT{0, 0, 30, 28});
    timer.Common.Visible = false;
    timer.Timer.Period = period;
    return timer;
}

DestroyAtEnd::DestroyAtEnd(std::vector<const toolkit::WindowDefinition*> windows) : windows_(std::move(windows)) {}

DestroyAtEnd::~DestroyAtEnd() {
    // Destroys each definition's window until the toolkit reports no handle for it, so the loop
    // ends only once the toolkit has let go.
    for (const toolkit::WindowDefinition* window : windows_) {
        while (HWND handle = toolkit::WindowHandle(*window)) DestroyWindow(handle);
    }
    // Handles the messages the destruction queued before the next test runs.
    toolkit::ProcessPendingMessages();
}

bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        toolkit::ProcessPendingMessages();
        // Messages are processed before done is checked, so done is checked at least once even
        // with a deadline of 0.
        if (done()) return true;
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) return false;
        // Sleeps until input arrives or the remaining time is up, instead of spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

// done never holds, so this always runs to the deadline; 0 gives a single pass.
void PumpFor(DWORD milliseconds) { PumpUntil([] { return false; }, milliseconds); }

HeldKeys::HeldKeys(int keys) {
    // The full 256-key state is saved first for the destructor to restore.
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    const struct {
        int Flag;
        int Key;
    } modifiers[] = {{1, VK_CONTROL}, {2, VK_SHIFT}, {4, VK_MENU}};
    for (const auto& modifier : modifiers) {
        // 0x80 marks a key as down. A modifier missing from the mask is set up even if it is
        // really held, so keys = 3 gives Ctrl and Shift down and Alt up.
        state[modifier.Key] = (keys & modifier.Flag) ? 0x80 : 0;
    }
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

namespace {

toolkit::UniqueBitmap TopDownBitmap(int width, int height, const DWORD** pixels) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top and bits_[y * width + x] is
    // pixel (x, y). At 32 bits per pixel the rows need no padding.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    toolkit::UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    *pixels = static_cast<const DWORD*>(bits);
    return bitmap;
}

}  // namespace

// bits_ is declared before bitmap_, so its nullptr default runs first and TopDownBitmap's write
// survives. selected_ is last, so it is undone before the DC and bitmap are destroyed.
Canvas::Canvas(int width, int height, COLORREF fill)
    : width_(width),
      height_(height),
      bitmap_(TopDownBitmap(width, height, &bits_)),
      dc_(CreateCompatibleDC(nullptr)),
      selected_(dc_.get(), bitmap_.get()) {
    Fill(*this, fill);
}

void Fill(const Canvas& canvas, COLORREF colour) {
    // Right and bottom are exclusive, so this covers every pixel.
    const RECT all{0, 0, canvas.Width(), canvas.Height()};
    const toolkit::UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(canvas.Dc(), &all, brush.get());
}

COLORREF Canvas::Pixel(int x, int y) const {
    // Finishes batched GDI drawing before the memory is read directly.
    GdiFlush();
    const DWORD pixel = bits_[static_cast<std::size_t>(y) * width_ + x];  // 0x00RRGGBB
    // The DIB stores red in the high byte and a COLORREF stores it in the low one, so the channels
    // are swapped.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

RECT Canvas::InkBounds(COLORREF background) const {
    // Starts inverted so the first hit sets all four edges; a right edge still at 0 after the scan
    // means no hit. One odd pixel at (3, 5) gives {3, 5, 4, 6}.
    RECT bounds{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (Pixel(x, y) == background) continue;
            if (x < bounds.left) bounds.left = x;
            if (y < bounds.top) bounds.top = y;
            if (x + 1 > bounds.right) bounds.right = x + 1;
            if (y + 1 > bounds.bottom) bounds.bottom = y + 1;
        }
    }
    if (bounds.right == 0) return RECT{0, 0, 0, 0};
    return bounds;
}

int Canvas::Count(COLORREF colour) const {
    int count = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) count += Pixel(x, y) == colour;
    }
    return count;
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        // Shifts 0, 8 and 16 pick red, green and blue; the top byte is ignored.
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

std::vector<unsigned char> SolidJpeg(int width, int height, COLORREF colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // The one prepared row is written as every scanline.
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = GetRValue(colour);
        row[x * 3 + 1] = GetGValue(colour);
        row[x * 3 + 2] = GetBValue(colour);
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out before the encoder and its buffer are released.
    std::vector<unsigned char> file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

namespace {

std::vector<std::string>& CapturedLines() {
    static std::vector<std::string> lines;
    return lines;
}

LONG CALLBACK CaptureDebugString(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    // For this exception the second parameter is the address of the ANSI text; other exceptions
    // pass untouched.
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        CapturedLines().emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
    }
    // Continuing the search lets the debug output go on as usual.
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// The first argument of 1 puts the handler at the front of the chain.
TraceCapture::TraceCapture() : handler_(AddVectoredExceptionHandler(1, CaptureDebugString)) {
    CapturedLines().clear();
}

TraceCapture::~TraceCapture() { RemoveVectoredExceptionHandler(handler_); }

const std::vector<std::string>& TraceCapture::Lines() const { return CapturedLines(); }

// Matches the text as a substring of any line.
bool TraceCapture::Has(const std::string& text) const {
    for (const std::string& line : CapturedLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace toolkitsupport
