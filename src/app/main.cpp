// The entry routine: start-up, the message loop, shutdown.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/program_values.h"
#include "app/startup_settings.h"
#include "forms/forms.h"
#include "settings/ansi_path.h"
#include "settings/settings_reader.h"
#include "toolkit/exception_boundary.h"
#include "toolkit/startup_phases.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

namespace {

void Run() {
    // Relative names in the settings (正文路径) mean the program's folder,
    // wherever the program was started from.
    {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Settings);
        SetCurrentDirectoryA(settings::CurrentDirectoryFor(settings::ProgramDirectory()).c_str());
    }

    {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::GraphicsStart);
        StartPainter();
    }
    // Runs once at exit, after the message loop, when both windows are gone:
    // GDI+ is shut down only when nothing can draw with it any more.
    std::atexit(EndPainter);

    ReadStartupSettings();

    {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::TopWindow);
        toolkit::LoadWindow(BackdropWindow);
    }
    toolkit::EndStartup();
    // The scroll and its texts are on screen: screen readers read them out.
    toolkit::AnnounceAlert(ContentWindow);
    if (toolkit::AnyWindowExists()) toolkit::RunMessageLoop();
    toolkit::EndAccessibility();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Everything before this line is the process's and the runtime's start.
    toolkit::EnterStartupPhase(toolkit::StartupPhase::Other);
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
