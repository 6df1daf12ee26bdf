// Faces that Chinese Windows installs under one name on Windows XP and under
// another from Vista on: the same Kai and FangSong faces, renamed. A label
// that names one of them is drawn in the twin that is installed.
#pragma once

#include <string>
#include <vector>

// The other names of `face` (GBK), in the order they are tried: empty for a
// face with no twin. English names compare without case, as GDI compares them.
std::vector<std::string> FaceTwinsOf(const std::string& face);
