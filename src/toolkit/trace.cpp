/*
 * Writes developer trace lines to the debugger output, prefixed "notice: ". Also cuts texts into
 * short excerpts without splitting a two-byte GBK character.
 */
#include "toolkit/trace.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace toolkit {

void Trace(const char* format, ...) noexcept {
    char line[512] = "notice: ";
    const std::size_t prefix = std::strlen(line);
    va_list arguments;
    va_start(arguments, format);
    // One byte is held back so the newline that strcat appends still fits after a message that
    // fills the buffer.
    std::vsnprintf(line + prefix, sizeof(line) - prefix - 1, format, arguments);
    va_end(arguments);
    std::strcat(line, "\n");
    OutputDebugStringA(line);
}

Excerpt ExcerptOf(std::string_view text, std::size_t longest) noexcept {
    const std::size_t Longest = std::min<std::size_t>(longest, 80);
    // The buffer is zeroed, so an excerpt copied whole without "..." is still terminated.
    Excerpt excerpt{};
    std::size_t length = 0;
    while (length < text.size()) {
        // A GBK lead byte and its trail byte go together or not at all.
        const std::size_t step = static_cast<unsigned char>(text[length]) >= 0x81 ? 2 : 1;
        // A lead byte whose trail byte is missing at the end is dropped. For example, with "ab",
        // one GBK character and a limit of 3, the excerpt is "ab...".
        if (length + step > Longest || length + step > text.size()) break;
        length += step;
    }
    std::memcpy(excerpt.Text, text.data(), length);
    if (length < text.size()) std::memcpy(excerpt.Text + length, "...", 4);
    return excerpt;
}

}  // namespace toolkit
