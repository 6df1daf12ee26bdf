#include "check/console_text.h"

#include <windows.h>

#include <io.h>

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

unsigned OutputCodePageOf(FILE* stream) {
    const int descriptor = _fileno(stream);
    const HANDLE handle = descriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return TextCodePage;
    const UINT codePage = GetConsoleOutputCP();
    return codePage != 0 ? codePage : TextCodePage;
}

}  // namespace check
