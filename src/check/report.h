// What notice-check prints: the effective settings, one line a key, notes
// for information, and the silent fallbacks, each with its line in
// config.ini and what to do.
#pragma once

#include <string>
#include <vector>

namespace check {

struct Report {
    std::vector<std::string> Settings;
    std::vector<std::string> Fallbacks;
    // What notice will do that is no fallback but worth knowing.
    std::vector<std::string> Notes;
};

// printf-style; `line` 0 names no line of config.ini.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AddFallback(Report& report, const char* file, int line, const std::string& text);

// The report as GBK text, as the program's every text.
std::string Printed(const std::string& folder, const Report& report);

}  // namespace check
