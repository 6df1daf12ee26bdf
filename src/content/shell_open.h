// Starting a program through the shell, for the link.
#pragma once

#include <windows.h>

// ShellExecuteA(nullptr, "open", file, parameters, "", SW_SHOWNORMAL): its
// result, above 32 when the program started; 0 when SHELL32 itself could not
// be loaded.
INT_PTR OpenWithShell(const char* file, const char* parameters);
