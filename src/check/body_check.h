// The body-text file notice will read: missing or unreadable gives an empty
// body, a zero byte cuts it there.
#pragma once

#include <string>

#include "check/report.h"

namespace check {

void CheckBodyFile(const std::string& folder, Report& report);

}  // namespace check
