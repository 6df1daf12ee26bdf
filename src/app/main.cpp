// The entry routine: start-up, the message loop, shutdown.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/backdrop_opacity.h"
#include "app/program_values.h"
#include "forms/forms.h"
#include "settings/ansi_path.h"
#include "settings/conversions.h"
#include "settings/settings_reader.h"
#include "toolkit/exception_boundary.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

namespace {

void Run() {
    // Relative names in the settings (正文路径) mean the program's folder,
    // wherever the program was started from.
    SetCurrentDirectoryA(settings::CurrentDirectoryFor(settings::ProgramDirectory()).c_str());

    StartPainter();
    // Runs once at exit, after the message loop, when both windows are gone:
    // GDI+ is shut down only when nothing can draw with it any more.
    std::atexit(EndPainter);

    const std::string displayText = settings::ReadSetting("主配置", "存在时间", "6");
    DisplaySeconds = settings::TextToInt(displayText);
    if (!settings::IsWholeInt(displayText)) {
        toolkit::Trace("[主配置] 存在时间=\"%s\" is no whole 32-bit number: %d seconds instead",
                       toolkit::ExcerptOf(displayText).Text, static_cast<int>(DisplaySeconds));
    }
    const std::string alphaText = settings::ReadSetting("主配置", "背景透明度", "220");
    BackdropAlpha = BackdropOpacityFromText(alphaText);
    if (!settings::IsWholeInt(alphaText) || settings::TextToInt(alphaText) != BackdropAlpha) {
        toolkit::Trace("[主配置] 背景透明度=\"%s\" is no whole number from 0 to 255: %d instead",
                       toolkit::ExcerptOf(alphaText).Text, static_cast<int>(BackdropAlpha));
    }

    toolkit::LoadWindow(BackdropWindow);
    if (toolkit::AnyWindowExists()) toolkit::RunMessageLoop();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The toolkit stops exceptions at every handler and window procedure;
    // start-up itself runs outside them. Memory running out there shows
    // nothing, silently, and the exit code is still 0.
    try {
        Run();
    } catch (...) {
        toolkit::Trace("start-up threw (%s): the program ends without showing anything",
                       toolkit::CurrentExceptionText());
    }
    return 0;
}
