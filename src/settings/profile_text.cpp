#include "settings/profile_text.h"

namespace settings {
namespace {

// The profile functions' blanks: tab to carriage return, ^Z and space.
bool IsProfileBlank(char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' '; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
    return text;
}

char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameProfileName(std::string_view a, std::string_view b, bool (*isLeadByte)(unsigned char)) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
    }
    return true;
}

std::optional<std::string> ProfileValue(std::string_view text, std::string_view section, std::string_view key,
                                        bool (*isLeadByte)(unsigned char)) {
    section = Trimmed(section);
    key = Trimmed(key);
    bool inSection = false;
    bool sectionSeen = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // The name ends at the line's last "]"; a line with none is no header.
            const std::size_t close = line.rfind(']');
            if (close == std::string_view::npos || close == 0) continue;
            // Only the first section of a name is looked in.
            if (inSection) return std::nullopt;
            inSection = !sectionSeen && SameProfileName(Trimmed(line.substr(1, close - 1)), section, isLeadByte);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        const std::size_t equals = line.find('=');
        if (!SameProfileName(Trimmed(line.substr(0, equals)), key, isLeadByte)) continue;
        if (equals == std::string_view::npos) return std::nullopt;  // no value: the default
        std::string_view value = Trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        std::size_t cut = 0;
        while (cut < value.size()) {
            const std::size_t length = isLeadByte(static_cast<unsigned char>(value[cut])) ? 2 : 1;
            if (cut + length > LongestProfileValue || cut + length > value.size()) break;
            cut += length;
        }
        return std::string(value.substr(0, cut));
    }
    return std::nullopt;
}

std::string ProfileDefault(std::string_view defaultText) {
    while (!defaultText.empty() && defaultText.back() == ' ') defaultText.remove_suffix(1);
    return std::string(defaultText);
}

}  // namespace settings
