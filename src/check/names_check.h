// config.ini as Windows reads it: saved in an encoding other than GBK, none
// of its names match; a misspelt section or key is simply never looked up.
#pragma once

#include <string_view>
#include <vector>

#include "check/ini_scan.h"
#include "check/report.h"

namespace check {

// False when the file is not GBK text (then its names cannot be checked).
bool CheckEncoding(std::string_view bytes, Report& report);

void CheckNames(const std::vector<IniLine>& lines, Report& report);

}  // namespace check
