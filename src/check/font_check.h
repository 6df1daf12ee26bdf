// Faces that are not installed: the font mapper silently draws the label in
// another face.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "check/label_layout.h"
#include "check/report.h"

namespace check {

// The face GDI draws `label` in: its font created as the label creates it,
// selected into `dc`, named by GetTextFaceA.
std::string FaceUsed(HDC dc, const CheckedLabel& label);

// The face Windows' FontSubstitutes table maps `face` to on purpose
// ("宋体" to "SimSun" on one Windows, to "AR PL UMing CN" here), without
// a character set after a comma; empty when it maps it to none.
std::string SubstituteOf(const std::string& face);

void CheckFaces(HDC dc, const std::vector<CheckedLabel>& labels, Report& report);

}  // namespace check
