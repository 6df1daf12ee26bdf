/*
 * A hidden control window that raises its definition's Periodic event on each tick of one Win32
 * timer. CreateTimerWindow starts the timer through SetPeriod, which operates on the live state's
 * Handle. WM_DESTROY stops the timer.
 */
#include "toolkit/timer_window.h"

#include "toolkit/exception_boundary.h"
#include "toolkit/native_window.h"
#include "toolkit/window_state.h"

namespace toolkit {
namespace {

void OnTimer(HWND timer, WPARAM identifier) {
    const TimerWindow* live = TimerFromHandle(timer);
    // Ticks carrying any other identifier are ignored.
    if (!live || identifier != TimerIdentifier) return;
    CallHandler(live->Definition->Events.Periodic);
}

void OnDestroy(HWND timer) {
    TimerWindow* live = TimerFromHandle(timer);
    // A period of 0 means SetPeriod never started the timer, so there is nothing to kill.
    if (live && live->Period > 0) KillTimer(timer, TimerIdentifier);
}

LRESULT HandleMessage(HWND timer, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        AdoptState<LiveControl>(timer, lParam);
        break;
    case WM_TIMER:
        OnTimer(timer, wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy(timer);
        return 0;
    case WM_NCDESTROY:
        DropState<LiveControl>(timer);
        break;
    }
    return DefWindowProcA(timer, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK TimerProcedure(HWND timer, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallProcedure(HandleMessage, timer, message, wParam, lParam);
}

TimerWindow* TimerFromHandle(HWND timer) {
    return static_cast<TimerWindow*>(StateOf<LiveControl>(timer, TimerProcedure));
}

HWND CreateTimerWindow(HWND parent, const ControlDefinition& definition) {
    RegisterToolkitClass(TimerClass, TimerProcedure);
    const HWND timer =
        CreateControlWindow(parent, TimerClass, definition.Name, std::make_unique<TimerWindow>(definition));
    // The period is applied after CreateControlWindow has made the window, because SetTimer needs
    // the window's handle.
    if (TimerWindow* live = TimerFromHandle(timer)) SetPeriod(*live, definition.Timer.Period);
    return timer;
}

void SetPeriod(TimerWindow& timer, int period) {
    if (period < 0) period = 0;
    // An unchanged period leaves the running timer alone, so its current interval is not
    // restarted.
    if (period == timer.Period) return;
    KillTimer(timer.Handle, TimerIdentifier);
    timer.Period = period;
    // Resetting the timer is done with the same identifier as before. For example, 500 after 1000
    // kills the old timer and ticks every 500 ms from now on, while 0 only kills it.
    if (period > 0) SetTimer(timer.Handle, TimerIdentifier, static_cast<UINT>(period), nullptr);
}

}  // namespace toolkit
