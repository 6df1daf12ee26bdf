// What a screen reader is told about a toolkit window or control, read
// from the live object at the moment it is asked, so that it always says
// what the screen shows.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/definitions.h"

namespace toolkit {

// Posted to a control by a screen reader's default action, which is carried
// out from the message loop, as a click is: the screen reader's call
// returns at once, and the handler runs where handlers always run. A
// message of the toolkit's own classes, so any WM_USER number will do.
constexpr UINT DefaultActionMessage = WM_USER + 0x0D1F;

struct AccessibleFacts {
    bool Alive = false;  // a live toolkit window or control
    AccessibleRole Role = AccessibleRole::Default;
    bool Shown = false;  // visible, with every window above it
    bool Disabled = false;
    // What a hidden object shows is nothing: its texts are empty and it
    // has no action, so that a screen reader offers none of it.
    std::string Name;  // ANSI (GBK) text, as everything in the program
    std::string Value;
    std::string Description;
    bool HasAction = false;
};

AccessibleFacts AccessibleFactsOf(HWND window);

// Only the role (Default for anything but a live toolkit window or
// control): what answering WM_GETOBJECT needs, without copying texts.
AccessibleRole AccessibleRoleOf(HWND window);

// The name a screen reader gives the default action of an object of
// `role` (as Windows' own controls name theirs); "" for none.
const char* DefaultActionName(AccessibleRole role);

}  // namespace toolkit
