/*
 * Carries out the extra start-up work of the floor program's --design option, in the order its
 * caller drives it: ReadStartupSettings, then DressScrollWindow on the top window, then
 * FurnishSecondWindow on the see-through window, then KeepSecondWindowAbove once both are shown.
 * DesignedParts holds what the windows use afterwards: icons, fonts, decoded button pictures, the
 * texts and the ChildLook records the child windows point at, so it must outlive those windows.
 * Each lookup, font, file read and decoding runs inside a startup phase scope, so its time is
 * recorded under that phase.
 */
#include "floor_design.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "forms/close_button_pictures.h"
#include "forms/forms.h"
#include "forms/setting_keys.h"
#include "settings/settings_reader.h"
#include "toolkit/jpeg_decoder.h"
#include "toolkit/startup_phases.h"

namespace design {
namespace {

using toolkit::StartupPhase;
using toolkit::StartupPhaseScope;

constexpr char ChildClass[] = "NoticeBenchFloorChild";
constexpr int BigIconSize = 32;
constexpr int SmallIconSize = 16;
constexpr RECT CloseButtonPlace{438, 54, 438 + 43, 54 + 16};
constexpr RECT TimerPlace{474, 28, 474 + 30, 28 + 28};
constexpr UINT_PTR TickTimer = 1000;
constexpr UINT TickMilliseconds = 1000;

std::string Lookup(const SettingKey& key) {
    const StartupPhaseScope phase(StartupPhase::Settings);
    return ReadSettingOf(key);
}

// A look with a picture wins over text. The picture is copied unscaled from its top-left corner at
// the close button's size, 43 x 16, whatever the child's own size.
void PaintChild(HWND window, const ChildLook& look) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc && look.Picture) {
        const toolkit::UniqueMemoryDc source(CreateCompatibleDC(dc));
        const toolkit::ScopedSelect selected(source.get(), look.Picture);
        BitBlt(dc, 0, 0, CloseButtonPlace.right - CloseButtonPlace.left,
               CloseButtonPlace.bottom - CloseButtonPlace.top, source.get(), 0, 0, SRCCOPY);
    } else if (dc && look.Text) {
        RECT client;
        GetClientRect(window, &client);
        SetBkMode(dc, TRANSPARENT);
        const toolkit::ScopedSelect selected(dc, look.Font);
        DrawTextA(dc, look.Text->c_str(), static_cast<int>(look.Text->size()), &client, look.Format);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK ChildProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The ChildLook pointer passed to CreateWindowExA is kept as user data. The message still
    // falls through to DefWindowProcA, which must accept WM_NCCREATE for creation to go on. A
    // WM_PAINT with no look stored gets default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    } else if (message == WM_PAINT) {
        if (const auto* look = reinterpret_cast<const ChildLook*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
            PaintChild(window, *look);
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HFONT Font(const FontSection& section) {
    const StartupPhaseScope phase(StartupPhase::Fonts);
    HDC screen = GetDC(nullptr);
    // A negative height asks for that character height in pixels: a Size of "12" on a 96 dpi
    // screen gives -MulDiv(12, 96, 72) = -16. A Size that atoi cannot read gives 0, the default
    // height.
    const int height = -MulDiv(std::atoi(section.Size), GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       PROOF_QUALITY, DEFAULT_PITCH, section.Face);
}

std::string ReadWholeFile(const std::string& path) {
    const StartupPhaseScope phase(StartupPhase::Texts);
    const toolkit::UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    // A file that cannot be opened, whose size query fails, or that is larger than 64 MiB yields
    // an empty string. An empty path also fails to open.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 * 1024 * 1024) return std::string();
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // A failed read sets the count to 0, so the resize leaves the string empty. A short read keeps
    // only the bytes that arrived.
    if (!bytes.empty() && !ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
    bytes.resize(read);
    return bytes;
}

// The second window's lookups, in notice's order: the keys after the
// caption up to whether the link shows, and the caption again for the title.
void ReadSecondWindowSettings(DesignedParts& parts) {
    const std::vector<SettingEntry> keys = SettingsInReadingOrder();
    bool reading = false;
    std::string bodyPath;
    // Only keys after the caption key are read, since the flag is set after the check. Reading
    // stops once the show-link key itself has been read. If the caption key is absent nothing is
    // read, and bodyPath stays empty. The values are discarded except the body path.
    for (const SettingEntry& key : keys) {
        if (reading) {
            const StartupPhaseScope phase(StartupPhase::Settings);
            // (The body's path is that lookup, made into a path.)
            if (std::strcmp(key.Key, BodyPathKey.Key) == 0) bodyPath = settings::ReadBodyFilePath();
            else settings::ReadSetting(key.Section, key.Key, key.Default.c_str());
            if (std::strcmp(key.Key, ShowLinkKey.Key) == 0) break;
        }
        if (std::strcmp(key.Key, CaptionKey.Key) == 0) reading = true;
    }
    parts.Title = Lookup(CaptionKey);
    parts.Body = ReadWholeFile(bodyPath);
}

HWND CreateChild(HINSTANCE instance, HWND parent, RECT place, bool visible, ChildLook* look) {
    return CreateWindowExA(0, ChildClass, "", WS_CHILD | (visible ? WS_VISIBLE : 0), place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent, nullptr, instance, look);
}

// Width and height become right and bottom: a rectangle of Left 52, Top 184, Width 416 and Height
// 390 gives {52, 184, 468, 574}.
RECT PlaceOf(const LabelRectangle& rectangle) {
    return RECT{rectangle.Left, rectangle.Top, rectangle.Left + rectangle.Width, rectangle.Top + rectangle.Height};
}

void SetIcons(HWND window, const DesignedParts& parts) {
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(parts.BigIcon.get()));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(parts.SmallIcon.get()));
}

toolkit::UniqueIcon LoadProgramIcon(int size) {
    return toolkit::UniqueIcon(static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace

void ReadStartupSettings() {
    Lookup(DisplayTimeKey);
    Lookup(OpacityKey);
}

void DressScrollWindow(HWND window, DesignedParts& parts) {
    const LONG_PTR captionBar = WS_CAPTION | WS_SYSMENU;
    // SWP_FRAMECHANGED is needed for the cleared caption and system-menu bits to change the frame
    // that is already drawn.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) & ~captionBar);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    // The icons are kept in parts because FurnishSecondWindow later sets the same handles on the
    // second window.
    parts.BigIcon = LoadProgramIcon(BigIconSize);
    parts.SmallIcon = LoadProgramIcon(SmallIconSize);
    SetIcons(window, parts);
    SetWindowTextA(window, Lookup(CaptionKey).c_str());
}

bool FurnishSecondWindow(HINSTANCE instance, HWND second, DesignedParts& parts) {
    // This relies on DressScrollWindow having loaded the icons into parts first.
    SetIcons(second, parts);
    WNDCLASSA childClass{};
    childClass.lpfnWndProc = ChildProcedure;
    childClass.hInstance = instance;
    childClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // The class keeps the brush until the process ends.
    childClass.hbrBackground = CreateSolidBrush(KeyColour);
    childClass.lpszClassName = ChildClass;
    // Registering the same class a second time fails, so this can succeed only once per process.
    if (!RegisterClassA(&childClass)) return false;

    {
        const StartupPhaseScope phase(StartupPhase::ButtonPictures);
        const toolkit::PictureData pictures[] = {{CloseButtonNormalPicture, CloseButtonNormalPictureSize},
                                                 {CloseButtonHoverPicture, CloseButtonHoverPictureSize},
                                                 {CloseButtonPressedPicture, CloseButtonPressedPictureSize}};
        // Only the normal picture, index 0, is given to a child below.
        for (int i = 0; i < 3; ++i) parts.ButtonPictures[i] = toolkit::DecodeJpeg(pictures[i]);
    }
    ReadSecondWindowSettings(parts);
    parts.TitleFont.reset(Font(TitleFont));
    parts.BodyFont.reset(Font(BodyFont));
    parts.LinkFont.reset(Font(LinkFont));

    // The looks are filled before any child exists, because each child stores a pointer to its
    // entry and paints from it.
    ChildLook* looks = parts.Looks;
    looks[0] = {&parts.Title, parts.TitleFont.get(), DT_LEFT | DT_SINGLELINE | DT_VCENTER, nullptr};
    looks[1] = {&parts.Body, parts.BodyFont.get(), DT_LEFT | DT_WORDBREAK, nullptr};
    looks[2] = {&parts.Link, parts.LinkFont.get(), DT_LEFT | DT_SINGLELINE | DT_VCENTER, nullptr};
    looks[3] = {nullptr, nullptr, 0, parts.ButtonPictures[0].get()};
    // A hidden STATIC child carries the one-second timer. Its ticks go to the STATIC class's own
    // procedure.
    const HWND timer = CreateWindowExA(0, "STATIC", "", WS_CHILD, TimerPlace.left, TimerPlace.top,
                                       TimerPlace.right - TimerPlace.left, TimerPlace.bottom - TimerPlace.top, second,
                                       nullptr, instance, nullptr);
    // Creation stops at the first failure, and the children already created are kept. The link
    // child is created without WS_VISIBLE.
    const bool created = timer && CreateChild(instance, second, CloseButtonPlace, true, &looks[3]) &&
                         CreateChild(instance, second, PlaceOf(TitleRectangle), true, &looks[0]) &&
                         CreateChild(instance, second, PlaceOf(BodyRectangle), true, &looks[1]) &&
                         CreateChild(instance, second, PlaceOf(LinkRectangle), false, &looks[2]);
    return created && SetTimer(timer, TickTimer, TickMilliseconds, nullptr) != 0;
}

void KeepSecondWindowAbove(HWND second) {
    // Sending the window to the bottom and then to the top makes it restack above its owner. This
    // keeps it over the picture under Wine's X server.
    SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace design
