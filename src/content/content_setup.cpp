#include "content/content_setup.h"

#include <windows.h>

#include "app/program_values.h"
#include "content/body_text.h"
#include "content/label_font.h"
#include "forms/default_web_address.h"
#include "forms/forms.h"
#include "forms/handlers.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

namespace {

constexpr BYTE UnusedKeyAlpha = 200;  // ignored: only LWA_COLORKEY is given
constexpr int AutoCloseTickMilliseconds = 1000;
constexpr int HighestBorderStyle = 6;

// A label, the section of config.ini that places it, and where it goes
// without one.
struct LabelPlacement {
    const char* Label;
    const char* Section;
    LabelRectangle Defaults;
};

const LabelPlacement TitlePlacement{TitleLabelName, "标题矩形", TitleRectangle};
const LabelPlacement BodyPlacement{BodyLabelName, "正文矩形", BodyRectangle};
const LabelPlacement LinkPlacement{LinkLabelName, "链接矩形", LinkRectangle};

// Says so when the text of a whole-number key is none.
void TraceIfNotWhole(const char* section, const char* key, const std::string& text, int value) {
    if (settings::IsWholeInt(text)) return;
    toolkit::Trace("[%s] %s=\"%s\" is no whole 32-bit number: %d instead", section, key,
                   toolkit::ExcerptOf(text).Text, value);
}

int ReadInt(const char* section, const char* key, int defaultValue) {
    const std::string text = settings::ReadSetting(section, key, std::to_string(defaultValue).c_str());
    const int value = settings::TextToInt(text);
    TraceIfNotWhole(section, key, text, value);
    return value;
}

settings::FontSpec ReadLabelFont(const char* section, const char* defaultFace, const char* defaultSize) {
    std::string sizeText;
    settings::FontSpec font = settings::ReadFontSpec(section, defaultFace, defaultSize, &sizeText);
    TraceIfNotWhole(section, "大小", sizeText, font.Size);
    return font;
}

// Read and applied one value at a time, in this order.
void PlaceLabel(const LabelPlacement& placement) {
    const char* label = placement.Label;
    const LabelRectangle& defaults = placement.Defaults;
    toolkit::SetControlLeft(ContentWindow, label, ReadInt(placement.Section, "左边", defaults.Left));
    toolkit::SetControlTop(ContentWindow, label, ReadInt(placement.Section, "顶边", defaults.Top));
    toolkit::SetControlWidth(ContentWindow, label, ReadInt(placement.Section, "宽度", defaults.Width));
    toolkit::SetControlHeight(ContentWindow, label, ReadInt(placement.Section, "高度", defaults.Height));
    // Above 6 means none; the label itself shows a negative style as none.
    int border = ReadInt(placement.Section, "边框类型", 0);
    if (border < 0 || border > HighestBorderStyle) {
        toolkit::Trace("[%s] 边框类型=%d is no border style from 0 to 6: none instead", placement.Section, border);
    }
    if (border > HighestBorderStyle) border = 0;
    toolkit::SetLabelBorder(ContentWindow, label, border);
}

// Colour, then font, then caption: the order in which the label takes them.
void StyleLabel(const char* label, const char* fontSection, settings::FontSpec (*buildFont)(std::string&)) {
    const std::string colourName = settings::ReadSetting(fontSection, "颜色", "黑色");
    if (!settings::IsColourName(colourName)) {
        toolkit::Trace("[%s] 颜色=\"%s\" names none of the nine colours: black instead", fontSection,
                       toolkit::ExcerptOf(colourName).Text);
    }
    toolkit::SetLabelTextColour(ContentWindow, label, settings::ColourFromName(colourName));
    std::string caption;
    const settings::FontSpec font = buildFont(caption);
    toolkit::SetLabelFont(ContentWindow, label, LogFontFromSpec(font));
    toolkit::SetLabelCaption(ContentWindow, label, caption);
}

void MakeMagentaSeeThrough() {
    toolkit::SetWindowBackColour(ContentWindow, KeyColour);
    HWND window = toolkit::WindowHandle(ContentWindow);
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window, KeyColour, UnusedKeyAlpha, LWA_COLORKEY);
}

}  // namespace

settings::FontSpec BuildTitleFont(std::string& caption) {
    settings::FontSpec font = ReadLabelFont("标题字体", "楷体_GB2312", "28");
    caption = settings::ReadSetting("主配置", "程序标题", "公告");
    return font;
}

settings::FontSpec BuildBodyFont(std::string& caption) {
    settings::FontSpec font = ReadLabelFont("正文字体", "宋体", "12");
    caption = LoadBodyText();
    return font;
}

settings::FontSpec BuildLinkFont(std::string& caption) {
    settings::FontSpec font = ReadLabelFont("链接字体", "宋体", "10");
    caption = settings::ReadSetting("主配置", "链接显示", DefaultWebAddress);
    return font;
}

void OnContentCreated() {
    MakeMagentaSeeThrough();

    PlaceLabel(TitlePlacement);
    PlaceLabel(BodyPlacement);
    StyleLabel(TitleLabelName, "标题字体", BuildTitleFont);
    StyleLabel(BodyLabelName, "正文字体", BuildBodyFont);

    // Only the exact word shows the link; otherwise it stays hidden, so it
    // can be neither seen nor clicked.
    if (settings::IsYes(settings::ReadSetting("主配置", "显示链接", "否"))) {
        toolkit::SetControlVisible(ContentWindow, LinkLabelName, true);
        PlaceLabel(LinkPlacement);
        StyleLabel(LinkLabelName, "链接字体", BuildLinkFont);
    }

    if (DisplaySeconds != 0) toolkit::SetTimerPeriod(ContentWindow, AutoCloseTimerName, AutoCloseTickMilliseconds);
}
