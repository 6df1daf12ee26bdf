#include "app/startup_settings.h"

#include <string>

#include "app/backdrop_opacity.h"
#include "app/program_values.h"
#include "forms/setting_keys.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/trace.h"

void ReadStartupSettings() {
    // Not a fallback, but where every value comes from: a developer looking
    // at a UTF-8 config.ini sees which reader read it.
    const settings::OwnReading reading =
        settings::OwnReadingOf(settings::SettingsFileIn(settings::ProgramDirectory()));
    if (reading.Own) {
        toolkit::Trace("config.ini is saved as UTF-8%s: read by notice's own reader, converted to the ANSI code page",
                       reading.Marked ? " with a byte-order mark" : "");
    }
    const std::string displayText = ReadSettingOf(DisplayTimeKey);
    DisplaySeconds = settings::TextToInt(displayText);
    if (!settings::IsWholeInt(displayText)) {
        toolkit::Trace("[主配置] 存在时间=\"%s\" is no whole 32-bit number: %d seconds instead",
                       toolkit::ExcerptOf(displayText).Text, static_cast<int>(DisplaySeconds));
    }
    const std::string alphaText = ReadSettingOf(OpacityKey);
    BackdropAlpha = BackdropOpacityFromText(alphaText);
    if (!settings::IsWholeInt(alphaText) || settings::TextToInt(alphaText) != BackdropAlpha) {
        toolkit::Trace("[主配置] 背景透明度=\"%s\" is no whole number from 0 to 255: %d instead",
                       toolkit::ExcerptOf(alphaText).Text, static_cast<int>(BackdropAlpha));
    }
}
