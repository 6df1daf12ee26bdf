// A body text longer than the body label shows: the label draws what fits
// in its height and cuts the rest off without a sign.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "check/label_layout.h"
#include "check/report.h"

namespace check {

// The body text laid out as the label lays it out: its font, its text area
// and its DrawText format.
struct BodyFit {
    int LineHeight = 0;
    int LinesFit = 0;             // whole lines inside the text area
    int LinesNeeded = 0;          // of the part DrawText is given
    bool MoreThanNeeded = false;  // the label gives DrawText only a part
    std::size_t FirstCut = 0;     // where the first line not shown starts
};
BodyFit FitBody(HDC dc, const CheckedLabel& body, const std::string& text);

void CheckBodyFits(HDC dc, const CheckedLabel& body, const std::string& path, Report& report);

}  // namespace check
