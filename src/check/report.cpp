#include "check/report.h"

#include <cstdarg>
#include <cstdio>

namespace check {

std::string Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}

void AddFallback(Report& report, const char* file, int line, const std::string& text) {
    report.Fallbacks.push_back(line > 0 ? Format("%s line %d: %s", file, line, text.c_str())
                                        : Format("%s: %s", file, text.c_str()));
}

std::string Printed(const std::string& folder, const Report& report) {
    std::string out = "notice-check: " + folder + "\n\nThe settings notice will use:\n";
    for (const std::string& line : report.Settings) out += "  " + line + "\n";
    if (!report.Notes.empty()) out += "\nFor information:\n";
    for (const std::string& line : report.Notes) out += "  " + line + "\n";
    if (report.Fallbacks.empty()) {
        out += "\nNothing falls back: notice will show what config.ini says.\n";
    } else {
        out += Format("\n%u silent fallback(s):\n", static_cast<unsigned>(report.Fallbacks.size()));
        for (const std::string& line : report.Fallbacks) out += "  " + line + "\n";
    }
    return out;
}

}  // namespace check
