#include "check/console_text.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <climits>

namespace check {

std::string InCodePage(const std::string& text, unsigned codePage) {
    if (codePage == TextCodePage || text.empty() || text.size() > INT_MAX / 2) return text;
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(TextCodePage, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0) return text;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(TextCodePage, 0, text.data(), length, &wide[0], wideLength);
    // UTF-8 and UTF-7 refuse a default character; every character fits them.
    const char* fallback = codePage == CP_UTF8 || codePage == CP_UTF7 ? nullptr : "?";
    const int outLength = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, fallback, nullptr);
    if (outLength <= 0) return text;
    std::string out(static_cast<std::size_t>(outLength), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), wideLength, &out[0], outLength, fallback, nullptr);
    return out;
}

namespace {

// The console behind `stream`, or INVALID_HANDLE_VALUE when it is a file, a
// pipe or nothing. The handle belongs to the stream.
HANDLE ConsoleOf(FILE* stream) {
    const int descriptor = _fileno(stream);
    const HANDLE handle = descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : INVALID_HANDLE_VALUE;
}

// Lines end with CR LF on a console, as the C runtime's text mode ends them.
// (A 0x0A byte is a line feed in GBK, UTF-8 and the single-byte code pages.)
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

unsigned OutputCodePageOf(FILE* stream) {
    if (ConsoleOf(stream) == INVALID_HANDLE_VALUE) return TextCodePage;
    const UINT codePage = GetConsoleOutputCP();
    return codePage != 0 ? codePage : TextCodePage;
}

void WriteShown(const std::string& text, FILE* stream) {
    std::fflush(stream);  // whatever the stream still holds comes first
    const HANDLE console = ConsoleOf(stream);
    if (console == INVALID_HANDLE_VALUE) {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
        return;
    }
    // Not through the stream: in text mode a C runtime may translate the
    // bytes once more on their way to a console (Wine's msvcrt widens each
    // byte by the C locale's rules and shows UTF-8 or GBK as Latin-1). The
    // console itself reads them in its output code page, on Windows and Wine.
    const std::string shown = WithCrLf(InCodePage(text, OutputCodePageOf(stream)));
    std::size_t done = 0;
    while (done < shown.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(shown.size() - done, 1u << 16));
        DWORD written = 0;
        if (!WriteFile(console, shown.data() + done, chunk, &written, nullptr) || written == 0) return;
        done += written;
    }
}

}  // namespace check
