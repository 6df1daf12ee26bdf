#include "check/settings_check.h"

#include "app/backdrop_opacity.h"
#include "content/label_font.h"
#include "forms/setting_keys.h"
#include "settings/ansi_path.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/trace.h"

namespace check {
namespace {

constexpr char SettingsFileName[] = "config.ini";

struct Reading {
    const SettingEntry& Entry;
    std::string Text;
    int Line;
};

std::string Quoted(const std::string& text) { return "\"" + std::string(toolkit::ExcerptOf(text, 60).Text) + "\""; }

std::string Said(const Reading& r) {
    return Format("[%s] %s=%s", r.Entry.Section, r.Entry.Key, Quoted(r.Text).c_str());
}

bool IsDisplayTime(const SettingEntry& entry) {
    return std::string(entry.Section) == DisplayTimeKey.Section && std::string(entry.Key) == DisplayTimeKey.Key;
}

std::string WholeNumberValue(const SettingEntry& entry, int value) {
    if (IsDisplayTime(entry)) {
        if (value == 0) return "0 (stays until closed)";
        if (value < 0) return Format("%d (closes after one second)", value);
        return Format("%d seconds", value);
    }
    if (std::string(entry.Key) == settings::SizeKey) return Format("%d points", value);
    return Format("%d", value);
}

void CheckWholeNumber(const Reading& r, Report& report) {
    if (settings::IsWholeInt(r.Text)) return;
    AddFallback(report, SettingsFileName, r.Line,
                Format("%s is no whole 32-bit number: notice uses %s. Write a whole number.", Said(r).c_str(),
                       WholeNumberValue(r.Entry, settings::TextToInt(r.Text)).c_str()));
}

// The value notice will use, in words; and the fallbacks the text leads to.
std::string Effective(const std::string& folder, const Reading& r, Report& report) {
    const std::string& text = r.Text;
    switch (r.Entry.Kind) {
        case SettingKind::WholeNumber:
            CheckWholeNumber(r, report);
            return WholeNumberValue(r.Entry, settings::TextToInt(text));
        case SettingKind::Opacity: {
            const int alpha = BackdropOpacityFromText(text);
            if (!settings::IsWholeInt(text) || settings::TextToInt(text) != alpha) {
                AddFallback(report, SettingsFileName, r.Line,
                            Format("%s is no whole number from 0 to 255: notice uses %d. Write 1 (almost clear) "
                                   "to 255 (opaque).", Said(r).c_str(), alpha));
            }
            return alpha == 0 ? "0 (shown fully opaque)" : Format("%d of 255", alpha);
        }
        case SettingKind::Border: {
            CheckWholeNumber(r, report);
            const int border = settings::TextToInt(text);
            const bool none = border < 0 || border > HighestBorderStyle;
            if (none) {
                AddFallback(report, SettingsFileName, r.Line,
                            Format("%s is no border style from 0 to 6: none instead. Write 0 to 6.", Said(r).c_str()));
            }
            return none || border == 0 ? "0 (none)" : Format("%d", border);
        }
        case SettingKind::Colour: {
            const bool known = settings::IsColourName(text);
            if (!known) {
                AddFallback(report, SettingsFileName, r.Line,
                            Format("%s names none of the nine colours: black instead. Write one of 黑色 红色 蓝色 "
                                   "绿色 白色 黄色 青色 紫色 灰色.", Said(r).c_str()));
            }
            return Format("%s 0x%06X", known ? text.c_str() : ColourDefault,
                          static_cast<unsigned>(settings::ColourFromName(text)));
        }
        case SettingKind::Face: {
            const ChosenFace chosen = ChooseFace(text);
            if (chosen.Why == ChosenFace::Reason::TooLong && !text.empty()) {
                AddFallback(report, SettingsFileName, r.Line,
                            Format("%s is too long for a face name (30 bytes at most): %s instead.", Said(r).c_str(),
                                   Quoted(chosen.Face).c_str()));
            }
            if (chosen.Why == ChosenFace::Reason::Twin) {
                // The same face under the name this Windows gives it: what
                // was written is drawn, so this is no fallback.
                const std::string where = r.Line > 0 ? Format("config.ini line %d: %s", r.Line, Said(r).c_str())
                                                     : Said(r) + " (the default)";
                report.Notes.push_back(Format(
                    "%s names a face this Windows installs as %s, the same face renamed after Windows XP: notice "
                    "draws in %s.", where.c_str(), Quoted(chosen.Face).c_str(), Quoted(chosen.Face).c_str()));
                return Format("%s (the twin of %s, which is not installed)", Quoted(chosen.Face).c_str(),
                              Quoted(text).c_str());
            }
            return Quoted(chosen.Face);
        }
        case SettingKind::YesNo:
            if (!settings::IsYes(text) && text != "否") {
                AddFallback(report, SettingsFileName, r.Line,
                            Format("%s is not exactly 是: no instead. Write 是 for yes, 否 for no.", Said(r).c_str()));
            }
            return settings::IsYes(text) ? "是 (yes)" : "否 (no)";
        case SettingKind::BodyPath:
            return "\"" + settings::BodyFilePath(text, folder) + "\"";
        case SettingKind::Text:
            break;
    }
    return Quoted(text);
}

std::string Origin(const Reading& r) {
    if (r.Line > 0) return Format("config.ini line %d", r.Line);
    return r.Text == r.Entry.Default ? "default" : "set";
}

}  // namespace

bool CheckSettings(const std::string& folder, const std::vector<IniLine>& lines, Report& report) {
    const std::string file = settings::SettingsFileIn(folder);
    bool readWithoutLine = false;
    for (const SettingEntry& entry : SettingsInReadingOrder()) {
        const Reading r{entry, settings::ReadSettingFrom(file, entry.Section, entry.Key, entry.Default.c_str()),
                        LineOf(lines, entry.Section, entry.Key)};
        const std::string value = Effective(folder, r, report);
        readWithoutLine = readWithoutLine || (r.Line == 0 && r.Text != entry.Default);
        report.Settings.push_back(
            Format("[%s] %s = %s    <- %s", entry.Section, entry.Key, value.c_str(), Origin(r).c_str()));
    }
    return readWithoutLine;
}

}  // namespace check
