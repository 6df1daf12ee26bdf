// What the announcement will show of the labels and the link, measured
// with notice's own fonts, painting rules and scroll picture: faces that
// are not installed, a body too long for its label, labels off the sheet,
// the link's address and the browser it starts.
#pragma once

#include <string>
#include <vector>

#include "check/ini_scan.h"
#include "check/report.h"

namespace check {

void CheckWhatShows(const std::string& folder, const std::vector<IniLine>& lines, Report& report);

}  // namespace check
