// The system's ANSI code page, as cutting a path at its backslashes needs it,
// and as text saved in UTF-8 is turned into.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace settings {

// Whether the byte starts a double-byte character in the ANSI code page the
// system runs with: 0x81 to 0xFE in GBK and Big5, but 0x80 is the euro sign
// in GBK, the half-width katakana 0xA1 to 0xDF stand alone in Shift-JIS, and
// code page 1252 has no double-byte characters at all.
bool IsAnsiLeadByte(unsigned char byte);

// UTF-8 text in the ANSI code page. A character the code page lacks becomes
// its default character ("?"), never a look-alike; `unmapped`, if given,
// receives how many did. Text too long to convert in one piece (a quarter
// of the largest int) or no memory for it gives the empty text.
std::string AnsiFromUtf8(std::string_view utf8, std::size_t* unmapped = nullptr);

}  // namespace settings
