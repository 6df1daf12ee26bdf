// Where config.ini says what: the lines of its section headers and keys, found
// the way the profile reader finds them (blanks around names trimmed, lines
// starting with ";" skipped), and which encoding the file is saved in.
// Platform-free: it looks at the file's bytes only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/text_encoding.h"

namespace check {

// The file's encoding, decided as notice decides it (settings/text_encoding.h).
using Encoding = settings::TextEncoding;
using settings::DetectEncoding;

// The first line (from 1) holding a byte of 0x80 or above, or 1.
int FirstNonAsciiLine(std::string_view bytes);

// A section header (Key empty) or a key line.
struct IniLine {
    int Number;
    std::string Section;
    std::string Key;
};
std::vector<IniLine> ScanIni(std::string_view bytes);

// The line of the first [section] key, or 0 when the file has none.
int LineOf(const std::vector<IniLine>& lines, std::string_view section, std::string_view key);

}  // namespace check
