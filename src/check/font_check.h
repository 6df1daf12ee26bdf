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

// Whether Windows' FontSubstitutes table maps `face` to another on purpose.
bool IsFontSubstitute(const std::string& face);

void CheckFaces(HDC dc, const std::vector<CheckedLabel>& labels, Report& report);

}  // namespace check
