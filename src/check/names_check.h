// config.ini as Windows reads it: saved in an encoding other than GBK, none
// of its names match; a misspelt section or key is simply never looked up.
#pragma once

#include <string_view>
#include <vector>

#include "check/ini_scan.h"
#include "check/report.h"

namespace check {

// The encoding the file is saved in, in words, or nullptr for GBK text
// (only then can its names be checked).
const char* UnicodeEncodingOf(std::string_view bytes);

// Puts the Unicode file first among the fallbacks. Windows versions differ
// in what their profile reader makes of one: `readerFoundSettings` says
// whether this one found any of notice's names in it.
void ReportUnicodeFile(std::string_view bytes, bool readerFoundSettings, Report& report);

void CheckNames(const std::vector<IniLine>& lines, Report& report);

}  // namespace check
