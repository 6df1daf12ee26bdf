// notice-check --preview: the announcement as notice draws it, made away
// from the screen by notice's own code and saved as a PNG with alpha.
#pragma once

#include <string>

#include "check/preview_compose.h"

namespace check {

// The scroll picture as the backdrop's painter draws it (premultiplied).
// GDI+ must be started.
Picture ScrollPicture();

// The content window, set up by its own created handler from the settings
// beside the running program, printed while it stays hidden.
Picture ContentPicture();

// Both, composed at the backdrop's opacity from the settings, written to
// `file` (a full path). False when the file could not be written.
bool WritePreview(const std::string& file);

// `picture` as a PNG file with alpha (GDI+'s encoder, which must be
// started). False on failure.
bool SavePng(const Picture& picture, const std::string& file);

}  // namespace check
