// Paths and registry paths in the ANSI code page. In a double-byte code page
// (GBK, Shift-JIS, Big5) the second byte of a character may be 0x5C, the
// backslash, so a plain search for '\\' can cut a folder name in half; and
// which bytes start such a character depends on the code page, so the
// caller says.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// Whether a byte starts a double-byte character in the code page in use.
using LeadByteTest = bool (*)(unsigned char byte);

// Where the last real backslash is: the byte after a lead byte is never taken
// for one. std::string_view::npos when there is none.
std::size_t FindLastBackslash(std::string_view path, LeadByteTest isLeadByte);

// The part before the last backslash (so "C:\\notice.exe" gives "C:");
// empty when there is no backslash.
std::string DirectoryOf(std::string_view path, LeadByteTest isLeadByte);

// The folder to make current for a program directory. "C:" alone names the
// drive's current folder, which may be anywhere on it; the root is "C:\\".
std::string CurrentDirectoryFor(std::string_view programDirectory);

// The body-text file: the setting as written, or notice.txt in the program
// directory when the setting is empty.
std::string BodyFilePath(std::string_view setting, std::string_view programDirectory);

}  // namespace settings
