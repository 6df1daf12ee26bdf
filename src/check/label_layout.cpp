#include "check/label_layout.h"

#include <cstring>
#include <string>

#include "content/label_font.h"
#include "forms/forms.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/property_limits.h"

namespace check {
namespace {

// The label's design properties, which the set-up only places and styles.
toolkit::LabelLook DefinedLook(const char* name) {
    for (std::size_t i = 0; i < ContentWindow.ControlCount; ++i) {
        if (std::strcmp(ContentWindow.Controls[i].Name, name) == 0) {
            return toolkit::LookOf(ContentWindow.Controls[i].Label);
        }
    }
    return toolkit::LabelLook();
}

int ReadWhole(const std::string& file, const char* section, const char* key, int defaultValue) {
    return settings::TextToInt(settings::ReadSettingFrom(file, section, key, std::to_string(defaultValue).c_str()));
}

CheckedLabel Placed(const std::string& file, const std::vector<IniLine>& lines, const char* called,
                    const char* name, const RectangleSection& box, const FontSection& font) {
    const LabelRectangle& d = box.Defaults;
    const int left = toolkit::ClampPosition(ReadWhole(file, box.Section, EdgeKeys[0], d.Left));
    const int top = toolkit::ClampPosition(ReadWhole(file, box.Section, EdgeKeys[1], d.Top));
    const int width = toolkit::ClampSize(ReadWhole(file, box.Section, EdgeKeys[2], d.Width));
    const int height = toolkit::ClampSize(ReadWhole(file, box.Section, EdgeKeys[3], d.Height));
    CheckedLabel label{called, box, font, RECT{left, top, left + width, top + height}, DefinedLook(name),
                       settings::ReadFontSpecFrom(file, font.Section, font.Face, font.Size), "", 0};
    const int border = ReadWhole(file, box.Section, BorderKey, 0);
    label.Look.Border = toolkit::HeldBorder(border > HighestBorderStyle ? 0 : border);
    label.Look.HasFont = true;
    label.Look.Font = LogFontFromSpec(label.Font);
    // The labels' background is the content window's colour key.
    label.Look.OverColourKey = label.Look.BackColour == KeyColour;
    label.FaceAsked = label.Look.Font.lfFaceName;
    label.FaceLine = LineOf(lines, font.Section, settings::FaceKey);
    return label;
}

}  // namespace

std::vector<CheckedLabel> LabelsShown(const std::string& folder, const std::vector<IniLine>& lines) {
    const std::string file = settings::SettingsFileIn(folder);
    std::vector<CheckedLabel> labels;
    labels.push_back(Placed(file, lines, "the title label", TitleLabelName, TitleBox, TitleFont));
    labels.push_back(Placed(file, lines, "the body label", BodyLabelName, BodyBox, BodyFont));
    if (settings::IsYes(settings::ReadSettingFrom(file, ShowLinkKey.Section, ShowLinkKey.Key, ShowLinkKey.Default))) {
        labels.push_back(Placed(file, lines, "the link label", LinkLabelName, LinkBox, LinkFont));
    }
    return labels;
}

std::string PlacingLines(const CheckedLabel& label, const std::vector<IniLine>& lines) {
    std::string numbers;
    int count = 0;
    for (const char* key : EdgeKeys) {
        if (const int line = LineOf(lines, label.Box.Section, key)) {
            numbers += (count++ ? ", " : "") + std::to_string(line);
        }
    }
    if (count == 0) {
        const int header = LineOf(lines, label.Box.Section, "");
        if (header == 0) return "config.ini";
        numbers = std::to_string(header);
        count = 1;
    }
    return (count == 1 ? "config.ini line " : "config.ini lines ") + numbers;
}

}  // namespace check
