#include "content/content_setup.h"

#include <windows.h>

#include <utility>

#include "app/program_values.h"
#include "backdrop/backdrop_image.h"
#include "backdrop/layered_image_painter.h"
#include "content/body_text.h"
#include "content/label_font.h"
#include "content/label_matte.h"
#include "forms/forms.h"
#include "forms/handlers.h"
#include "forms/setting_keys.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/startup_phases.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

namespace {

constexpr BYTE UnusedKeyAlpha = 200;  // ignored: only LWA_COLORKEY is given
constexpr int AutoCloseTickMilliseconds = 1000;


// Says so when the text of a whole-number key is none.
void TraceIfNotWhole(const char* section, const char* key, const std::string& text, int value) {
    if (settings::IsWholeInt(text)) return;
    toolkit::Trace("[%s] %s=\"%s\" is no whole 32-bit number: %d instead", section, key,
                   toolkit::ExcerptOf(text).Text, value);
}

// Start-up charges every settings lookup to one phase.
std::string ReadSettingText(const char* section, const char* key, const char* defaultText) {
    const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Settings);
    return settings::ReadSetting(section, key, defaultText);
}

int ReadInt(const char* section, const char* key, const std::string& defaultText) {
    const std::string text = ReadSettingText(section, key, defaultText.c_str());
    const int value = settings::TextToInt(text);
    TraceIfNotWhole(section, key, text, value);
    return value;
}

settings::FontSpec ReadLabelFont(const FontSection& section) {
    std::string sizeText;
    const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Settings);
    settings::FontSpec font = settings::ReadFontSpec(section.Section, section.Face, section.Size, &sizeText);
    TraceIfNotWhole(section.Section, settings::SizeKey, sizeText, font.Size);
    return font;
}

// Read and applied one value at a time, in this order.
void PlaceLabel(const char* label, const RectangleSection& placement) {
    const LabelRectangle& defaults = placement.Defaults;
    const char* section = placement.Section;
    using std::to_string;
    toolkit::SetControlLeft(ContentWindow, label, ReadInt(section, EdgeKeys[0], to_string(defaults.Left)));
    toolkit::SetControlTop(ContentWindow, label, ReadInt(section, EdgeKeys[1], to_string(defaults.Top)));
    toolkit::SetControlWidth(ContentWindow, label, ReadInt(section, EdgeKeys[2], to_string(defaults.Width)));
    toolkit::SetControlHeight(ContentWindow, label, ReadInt(section, EdgeKeys[3], to_string(defaults.Height)));
    // Above 6 means none; the label itself shows a negative style as none.
    int border = ReadInt(section, BorderKey, BorderDefault);
    if (border < 0 || border > HighestBorderStyle) {
        toolkit::Trace("[%s] 边框类型=%d is no border style from 0 to 6: none instead", placement.Section, border);
    }
    if (border > HighestBorderStyle) border = 0;
    toolkit::SetLabelBorder(ContentWindow, label, border);
}

// Colour, then font, then caption: the order in which the label takes them.
void StyleLabel(const char* label, const char* fontSection, settings::FontSpec (*buildFont)(std::string&)) {
    const std::string colourName = ReadSettingText(fontSection, ColourKey, ColourDefault);
    if (!settings::IsColourName(colourName)) {
        toolkit::Trace("[%s] 颜色=\"%s\" names none of the nine colours: black instead", fontSection,
                       toolkit::ExcerptOf(colourName).Text);
    }
    toolkit::SetLabelTextColour(ContentWindow, label, settings::ColourFromName(colourName));
    std::string caption;
    const settings::FontSpec font = buildFont(caption);
    {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Fonts);
        toolkit::SetLabelFont(ContentWindow, label, LogFontFromSpec(font));
    }
    const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Texts);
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
    settings::FontSpec font = ReadLabelFont(TitleFont);
    caption = ReadSettingOf(CaptionKey);
    return font;
}

settings::FontSpec BuildBodyFont(std::string& caption) {
    settings::FontSpec font = ReadLabelFont(BodyFont);
    const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Texts);
    caption = LoadBodyText();
    return font;
}

settings::FontSpec BuildLinkFont(std::string& caption) {
    settings::FontSpec font = ReadLabelFont(LinkFont);
    caption = ReadSettingOf(LinkCaptionKey);
    return font;
}

void OnContentCreated() {
    MakeMagentaSeeThrough();
    // The scroll the painter has just put on screen, read for all the labels;
    // decoded afresh only where nothing was painted before (GDI+ runs from
    // start-up to the end).
    backdrop::SurfacePixels painted = Painter ? Painter->TakePainted() : backdrop::SurfacePixels();
    const backdrop::BackdropSheet sheet = painted.Pixels.empty()
                                              ? backdrop::BackdropSheet(BackdropImage, BackdropImageSize)
                                              : backdrop::BackdropSheet(std::move(painted));

    PlaceLabel(TitleLabelName, TitleBox);
    LayLabelOnSheet(sheet, TitleLabelName);
    PlaceLabel(BodyLabelName, BodyBox);
    LayLabelOnSheet(sheet, BodyLabelName);
    StyleLabel(TitleLabelName, TitleFont.Section, BuildTitleFont);
    StyleLabel(BodyLabelName, BodyFont.Section, BuildBodyFont);

    // Only the exact word shows the link; otherwise it stays hidden, so it
    // can be neither seen nor clicked.
    if (settings::IsYes(ReadSettingOf(ShowLinkKey))) {
        toolkit::SetControlVisible(ContentWindow, LinkLabelName, true);
        PlaceLabel(LinkLabelName, LinkBox);
        LayLabelOnSheet(sheet, LinkLabelName);
        StyleLabel(LinkLabelName, LinkFont.Section, BuildLinkFont);
    }

    if (DisplaySeconds != 0) toolkit::SetTimerPeriod(ContentWindow, AutoCloseTimerName, AutoCloseTickMilliseconds);
}
