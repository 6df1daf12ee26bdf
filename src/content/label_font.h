// Turning a FontSpec from the settings into the LOGFONT a label keeps.
#pragma once

#include <windows.h>

#include <string>

#include "settings/font_spec.h"

// The face a label is drawn in for the face its settings name, and why.
struct ChosenFace {
    enum class Reason {
        AsWritten,  // installed, or with no installed twin: GDI's font mapper decides
        TooLong,    // empty, or too long for LOGFONT (31 bytes or more): "宋体"
        Twin,       // not installed, but its twin (content/face_twins.h) is
    };
    std::string Face;
    Reason Why;
};
ChosenFace ChooseFace(const std::string& written);

// Size in points becomes a character height for the screen's resolution
// (a negative size counts as 0, the font mapper's default height); the face
// is the one ChooseFace chooses.
LOGFONTA LogFontFromSpec(const settings::FontSpec& spec);
