#include "forms/setting_keys.h"

#include "settings/font_spec.h"
#include "settings/settings_reader.h"
#include "toolkit/startup_phases.h"

namespace {

void AddRectangle(std::vector<SettingEntry>& keys, const RectangleSection& box) {
    const LabelRectangle& d = box.Defaults;
    const int edges[] = {d.Left, d.Top, d.Width, d.Height};
    for (std::size_t i = 0; i < 4; ++i) {
        keys.push_back({box.Section, EdgeKeys[i], std::to_string(edges[i]), SettingKind::WholeNumber});
    }
    keys.push_back({box.Section, BorderKey, BorderDefault, SettingKind::Border});
}

void AddFont(std::vector<SettingEntry>& keys, const FontSection& font) {
    keys.push_back({font.Section, ColourKey, ColourDefault, SettingKind::Colour});
    keys.push_back({font.Section, settings::FaceKey, font.Face, SettingKind::Face});
    keys.push_back({font.Section, settings::SizeKey, font.Size, SettingKind::WholeNumber});
    for (const char* flag : settings::FlagKeys) keys.push_back({font.Section, flag, settings::FlagDefault, SettingKind::YesNo});
}

void Add(std::vector<SettingEntry>& keys, const SettingKey& key) {
    keys.push_back({key.Section, key.Key, key.Default, key.Kind});
}

}  // namespace

std::string ReadSettingOf(const SettingKey& key) {
    const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Settings);
    return settings::ReadSetting(key.Section, key.Key, key.Default);
}

std::vector<SettingEntry> SettingsInReadingOrder() {
    std::vector<SettingEntry> keys;
    Add(keys, DisplayTimeKey);
    Add(keys, OpacityKey);
    Add(keys, CaptionKey);
    AddRectangle(keys, TitleBox);
    AddRectangle(keys, BodyBox);
    AddFont(keys, TitleFont);
    AddFont(keys, BodyFont);
    Add(keys, BodyPathKey);
    Add(keys, ShowLinkKey);
    AddRectangle(keys, LinkBox);
    AddFont(keys, LinkFont);
    Add(keys, LinkCaptionKey);
    Add(keys, LinkAddressKey);
    return keys;
}
