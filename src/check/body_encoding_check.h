// A body file that is no GBK text: the label takes its bytes in the ANSI
// code page as they stand, so the reader sees other characters.
#pragma once

#include <string>
#include <string_view>

#include "check/report.h"

namespace check {

// The text as the label shows it, with "?" for each byte sequence that is
// no character a font of the ANSI code page draws (the label shows a box
// or nothing there): printable in that code page, whatever the bytes were.
std::string AsShown(const std::string& bytes);

// Where the first such sequence lies, or std::string::npos.
std::size_t FirstNonAnsiSequence(const std::string& bytes);

// A file saved as UTF-8, which notice converts: a note, and the first line
// holding characters GBK lacks as a fallback.
void ReportUtf8Text(const std::string& file, std::string_view bytes, Report& report);

// True when it reported the file (then its zero bytes are no news).
bool CheckBodyEncoding(const std::string& path, const std::string& bytes, Report& report);

}  // namespace check
