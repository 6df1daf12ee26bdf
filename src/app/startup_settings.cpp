#include "app/startup_settings.h"

#include "app/backdrop_opacity.h"
#include "app/program_values.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"

void ReadStartupSettings() {
    DisplaySeconds = settings::TextToInt(settings::ReadSetting("主配置", "存在时间", "6"));
    BackdropAlpha = BackdropOpacityFromText(settings::ReadSetting("主配置", "背景透明度", "220"));
}
