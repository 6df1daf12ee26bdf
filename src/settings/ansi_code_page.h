// The system's ANSI code page, as cutting a path at its backslashes needs it.
#pragma once

namespace settings {

// Whether the byte starts a double-byte character in the ANSI code page the
// system runs with: 0x81 to 0xFE in GBK and Big5, but 0x80 is the euro sign
// in GBK, the half-width katakana 0xA1 to 0xDF stand alone in Shift-JIS, and
// code page 1252 has no double-byte characters at all.
bool IsAnsiLeadByte(unsigned char byte);

}  // namespace settings
