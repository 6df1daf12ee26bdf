#include "content/shell_open.h"

#include "toolkit/trace.h"
#include "toolkit/unique_handles.h"

namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

}  // namespace

// SHELL32 is bound here, at a click, not when the program is built: an import
// would load it (some 15 MB under Wine, with SHLWAPI) into every run before
// the entry routine, and most runs never open the link.
INT_PTR OpenWithShell(const char* file, const char* parameters) {
    const toolkit::UniqueModule shell(LoadLibraryA("shell32.dll"));
    const auto execute = shell ? reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void*>(
                                     GetProcAddress(shell.get(), "ShellExecuteA")))
                               : nullptr;
    if (!execute) {
        toolkit::Trace("SHELL32's ShellExecuteA could not be found (last error %lu)", GetLastError());
        return 0;
    }
    return reinterpret_cast<INT_PTR>(execute(nullptr, "open", file, parameters, "", SW_SHOWNORMAL));
}
