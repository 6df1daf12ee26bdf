// Every key of a folder's config.ini, read through notice's own reader and
// conversions: the value notice will use, where it came from, and the values
// that silently become something else.
#pragma once

#include <string>
#include <vector>

#include "check/ini_scan.h"
#include "check/report.h"

namespace check {

// True when the reader gave a value other than the default for a key the
// lines do not name (a file the scan cannot read, but Windows can).
bool CheckSettings(const std::string& folder, const std::vector<IniLine>& lines, Report& report);

}  // namespace check
