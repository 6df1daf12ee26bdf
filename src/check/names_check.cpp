#include "check/names_check.h"

#include <algorithm>
#include <string>

#include "check/nearest_name.h"
#include "forms/setting_keys.h"

namespace check {
namespace {

constexpr char SettingsFileName[] = "config.ini";

bool Contains(const std::vector<const char*>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* known) { return name == known; });
}

}  // namespace

bool CheckEncoding(std::string_view bytes, Report& report) {
    const char* saved = nullptr;
    int line = 1;
    switch (DetectEncoding(bytes)) {
        case Encoding::Ansi: return true;
        case Encoding::Utf8WithBom: saved = "UTF-8 with a byte-order mark"; break;
        case Encoding::Utf8:
            saved = "UTF-8";
            line = FirstNonAsciiLine(bytes);
            break;
        case Encoding::Utf16: saved = "UTF-16 (Unicode)"; break;
    }
    AddFallback(report, SettingsFileName, line,
                std::string("the file is saved as ") + saved +
                    ": Windows does not read its Chinese names as notice's, so notice uses the default of every "
                    "setting. Save it as GBK (ANSI).");
    return false;
}

void CheckNames(const std::vector<IniLine>& lines, Report& report) {
    const std::vector<SettingEntry> entries = SettingsInReadingOrder();
    std::vector<const char*> sections;
    for (const SettingEntry& entry : entries) {
        if (!Contains(sections, entry.Section)) sections.push_back(entry.Section);
    }
    for (const IniLine& line : lines) {
        if (line.Key.empty()) {
            if (Contains(sections, line.Section)) continue;
            AddFallback(report, SettingsFileName, line.Number,
                        "notice reads no section [" + line.Section + "], so its keys are ignored. Did you mean [" +
                            NearestName(line.Section, sections) + "]?");
            continue;
        }
        if (!Contains(sections, line.Section)) continue;  // said at its header
        std::vector<const char*> keys;
        for (const SettingEntry& entry : entries) {
            if (line.Section == entry.Section) keys.push_back(entry.Key);
        }
        if (Contains(keys, line.Key)) continue;
        AddFallback(report, SettingsFileName, line.Number,
                    "notice reads no key " + line.Key + " in [" + line.Section + "], so it is ignored. Did you mean " +
                        NearestName(line.Key, keys) + "?");
    }
}

}  // namespace check
