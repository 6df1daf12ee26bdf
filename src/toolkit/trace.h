// One line for the developer, never for the user: the program is silent by
// design, so every place that falls back or swallows a failure says why
// here. OutputDebugStringA shows under a debugger, in DebugView, or on
// Wine's +debugstr channel, and nowhere else.
//
// Usable from any folder but settings (which knows nothing of ours and only
// turns texts into values; the callers that know a key trace for it).
// Nothing here allocates or throws, so a trace can name a std::bad_alloc from
// inside the catch that stopped it.
#pragma once

#include <cstddef>
#include <string_view>

namespace toolkit {

// printf-style; the line is prefixed "notice: " and cut to 480 bytes.
void Trace(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));

// At most the first `longest` bytes of `text` (never half a GBK character,
// never more than 80), with "..." where it was cut: a setting's text in a
// trace line stays short. (Wine's +debugstr shows about 290 characters of a
// line, and every byte of GBK takes four there.)
struct Excerpt {
    char Text[88];
};
Excerpt ExcerptOf(std::string_view text, std::size_t longest = 32) noexcept;

}  // namespace toolkit
