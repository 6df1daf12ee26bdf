#include "check/names_check.h"

#include <algorithm>
#include <string>

#include "check/body_encoding_check.h"
#include "check/nearest_name.h"
#include "forms/setting_keys.h"

namespace check {
namespace {

constexpr char SettingsFileName[] = "config.ini";

bool Contains(const std::vector<const char*>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* known) { return name == known; });
}

}  // namespace

const char* UnicodeEncodingOf(std::string_view bytes) {
    switch (DetectEncoding(bytes)) {
        case Encoding::Ansi: break;
        case Encoding::Utf8WithBom: return "UTF-8 with a byte-order mark";
        case Encoding::Utf8: return "UTF-8";
        case Encoding::Utf16: return "UTF-16 (Unicode)";
    }
    return nullptr;
}

void ReportUnicodeFile(std::string_view bytes, bool readerFoundSettings, Report& report) {
    const Encoding encoding = DetectEncoding(bytes);
    if (settings::IsUtf8(encoding)) {
        ReportUtf8Text(SettingsFileName, bytes, report);
        return;
    }
    const char* saved = UnicodeEncodingOf(bytes);
    if (!saved) return;
    const int line = DetectEncoding(bytes) == Encoding::Utf8 ? FirstNonAsciiLine(bytes) : 1;
    Report first;
    AddFallback(first, SettingsFileName, line,
                std::string("the file is saved as ") + saved +
                    (readerFoundSettings
                         ? ": this Windows reads it, but not every Windows does, and one that does not uses the "
                           "default of every setting."
                         : ": Windows finds none of notice's section and key names in it, so notice uses the "
                           "default of every setting.") +
                    " Save it as GBK (ANSI).");
    report.Fallbacks.insert(report.Fallbacks.begin(), first.Fallbacks.front());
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
