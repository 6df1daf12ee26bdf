#include "app/program_values.h"
#include "backdrop/backdrop_image.h"
#include "backdrop/layered_image_painter.h"
#include "forms/forms.h"
#include "forms/handlers.h"
#include "forms/setting_keys.h"
#include "toolkit/startup_phases.h"
#include "toolkit/toolkit.h"
#include "toolkit/trace.h"

void StartPainter() { Painter = new LayeredImagePainter(); }

void EndPainter() {
    delete Painter;
    Painter = nullptr;
}

void OnBackdropCreated() {
    // With no title bar, the caption is what the taskbar button shows.
    toolkit::SetWindowCaption(BackdropWindow, ReadSettingOf(CaptionKey));
    // Sizes the window to the picture, makes it layered and centres it; a
    // failure shows the user nothing.
    bool painted = false;
    {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::LayeredPicture);
        painted = Painter->PaintLayered(toolkit::WindowHandle(BackdropWindow), BackdropImage, BackdropImageSize,
                                        BackdropAlpha);
    }
    if (!painted) {
        toolkit::Trace("PaintLayered failed (the picture is no PNG, or UpdateLayeredWindow refused it, "
                       "last error %lu): the scroll is not shown", GetLastError());
    }
    {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::OwnedWindow);
        toolkit::LoadWindow(ContentWindow, &BackdropWindow);
    }
    // The content window's set-up has taken the painted pixels; if it never
    // ran, they are let go here rather than held to the end.
    Painter->TakePainted();
}

void OnBackdropPositionChanged() {
    // Also raised by the painter's moves inside the created handler, before
    // the content window exists.
    if (!toolkit::IsLoaded(ContentWindow)) return;
    toolkit::MoveWindowTo(ContentWindow, toolkit::WindowLeft(BackdropWindow), toolkit::WindowTop(BackdropWindow));
}
