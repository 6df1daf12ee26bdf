#include "check/ini_scan.h"

namespace check {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

int FirstNonAsciiLine(std::string_view bytes) {
    int line = 1;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return line;
        if (c == '\n') ++line;
    }
    return 1;
}

std::vector<IniLine> ScanIni(std::string_view bytes) {
    std::vector<IniLine> lines;
    std::string section;
    bool inSection = false;
    int number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = Trimmed(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            section = std::string(Trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
            inSection = true;
            lines.push_back({number, section, std::string()});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (!key.empty()) lines.push_back({number, section, std::string(key)});
    }
    return lines;
}

int LineOf(const std::vector<IniLine>& lines, std::string_view section, std::string_view key) {
    for (const IniLine& line : lines) {
        if (line.Section == section && line.Key == key) return line.Number;
    }
    return 0;
}

}  // namespace check
