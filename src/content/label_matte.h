// What lies beneath each label on the scroll, handed to the label so that
// its glyphs' smooth edges blend into the sheet rather than into the key
// colour that is cut out around them.
#pragma once

#include "backdrop/backdrop_sheet.h"

// Gives `label` of the content window the colour of the sheet beneath each
// row of its client area as it now stands (after its place and border are
// set). Where no sheet lies beneath it, the label keeps solid glyph edges.
void LayLabelOnSheet(const backdrop::BackdropSheet& sheet, const char* label);
