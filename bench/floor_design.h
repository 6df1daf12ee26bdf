// What notice's design makes it do before its scroll is visible, beyond
// the scroll and the bare second window, done the plain way: the floor
// program does it with --design (floor.cpp), so that notice can be measured
// against a floor that carries exactly the work it cannot leave out.
//
//   - the scroll window overlapped, not a pop-up, and the caption bar that
//     Windows gives a new overlapped window taken away again;
//   - the settings: the 30 lookups notice makes before it is visible with
//     the link hidden, each a GetPrivateProfileStringA of config.ini in the
//     program's folder, at the same moments (2 at start-up, 1 for the
//     scroll's caption, 27 for the second window);
//   - the program icon, loaded at 32 and 16 pixels once and set big and
//     small on both windows;
//   - the five controls as child windows of the second window: the title,
//     body and (hidden) link labels, each painting its own text in its own
//     font, the body read from notice.txt; the close button with its three
//     JPEG pictures decoded; a hidden timer window ticking every second;
//   - on the X server under Wine, the second window lowered and raised
//     once the scroll is shown, or it stays beneath it.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/unique_handles.h"

namespace design {

// What one child window paints: its text in its font, or its picture.
struct ChildLook {
    const std::string* Text = nullptr;
    HFONT Font = nullptr;
    UINT Format = 0;
    HBITMAP Picture = nullptr;
};

// Everything the floor must keep until it ends; its windows paint from it.
struct DesignedParts {
    toolkit::UniqueIcon BigIcon;
    toolkit::UniqueIcon SmallIcon;
    toolkit::UniqueFont TitleFont;
    toolkit::UniqueFont BodyFont;
    toolkit::UniqueFont LinkFont;
    toolkit::UniqueBitmap ButtonPictures[3];
    std::string Title;
    std::string Body;
    std::string Link;
    ChildLook Looks[4];
};

// notice's scroll window is an overlapped one with both window buttons.
constexpr DWORD ScrollWindowStyle = WS_OVERLAPPED | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The settings start-up reads (the display time and the opacity).
void ReadStartupSettings();

// The scroll window (made with ScrollWindowStyle) without the caption bar
// it was given, with its icons and its caption from the settings.
void DressScrollWindow(HWND window, DesignedParts& parts);

// The second window's icons (the scroll's) and its five controls, with the
// lookups of its set-up. False when a control cannot be created.
bool FurnishSecondWindow(HINSTANCE instance, HWND second, DesignedParts& parts);

// After the scroll is shown: the second window back on top of the X stack.
void KeepSecondWindowAbove(HWND second);

}  // namespace design
