// The link, when 显示链接 shows it: an address the browser may not take
// for a web page, and the browser command a click starts.
#pragma once

#include <string>
#include <vector>

#include "check/ini_scan.h"
#include "check/report.h"

namespace check {

// Whether `address` starts with http:// or https://, in any case.
bool IsWebAddress(const std::string& address);

void CheckLink(const std::string& folder, const std::vector<IniLine>& lines, Report& report);

}  // namespace check
