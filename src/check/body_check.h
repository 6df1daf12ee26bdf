// The body-text file notice will read: missing or unreadable gives an empty
// body, a zero byte cuts it there.
#pragma once

#include <string>

#include "check/report.h"

namespace check {

// The body file notice reads for the program in `folder`.
std::string BodyPathIn(const std::string& folder);

void CheckBodyFile(const std::string& folder, Report& report);

}  // namespace check
