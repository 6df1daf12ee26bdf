// Which encoding a text file is saved in, from its bytes alone: what Notepad
// writes (ANSI, UTF-8 with or without a byte-order mark, UTF-16). Platform-free.
#pragma once

#include <string_view>

namespace settings {

enum class TextEncoding { Ansi, Utf8WithBom, Utf8, Utf16 };

// UTF-16 and UTF-8 by their byte-order marks. Without a mark, UTF-8 when
// every byte of 0x80 or above belongs to a well-formed UTF-8 sequence and at
// least one sequence is three or four bytes long: every Chinese character in
// UTF-8 is one, while GBK text rarely forms one (measured by
// tools/measure-utf8-guess.py: 0.09 % of two-character GBK texts, none of
// six characters or more; the rule without the long sequence took 2.8 % of
// two-character texts and 16 % of one-character ones). Anything else is ANSI.
TextEncoding DetectEncoding(std::string_view bytes);

// Whether notice converts a file of this encoding from UTF-8.
inline bool IsUtf8(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithBom;
}

// The bytes after a UTF-8 byte-order mark, or all of them.
std::string_view WithoutUtf8Mark(std::string_view bytes);

}  // namespace settings
