// The three labels as the content window's set-up places and styles them
// from a folder's config.ini: their rectangles (held within the toolkit's
// limits), borders and fonts, and the look their painting starts from.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "check/ini_scan.h"
#include "forms/setting_keys.h"
#include "settings/font_spec.h"
#include "toolkit/label_painting.h"

namespace check {

struct CheckedLabel {
    const char* Called;  // "the body label"
    const RectangleSection& Box;
    const FontSection& FontKeys;
    RECT Rect;           // in the content window's client area, the scroll picture's pixels
    toolkit::LabelLook Look;
    settings::FontSpec Font;
    std::string FaceAsked;  // the face the font record names
    int FaceLine;           // its line in config.ini, 0 for the default
};

// The title and the body label, then the link label when 显示链接 shows it.
std::vector<CheckedLabel> LabelsShown(const std::string& folder, const std::vector<IniLine>& lines);

// The lines of config.ini that place `label` (its four edge keys), as
// "config.ini lines 3, 5" or "config.ini line 3"; the section's header line
// when no edge is given there; "config.ini" when the section is missing.
std::string PlacingLines(const CheckedLabel& label, const std::vector<IniLine>& lines);

}  // namespace check
