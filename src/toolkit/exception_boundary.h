// Where C++ exceptions stop: at the handler or window procedure they came
// from, never further.
//
// Handlers and the toolkit's window procedures run between frames of the
// system's own code (DispatchMessage, SendMessage, CreateWindowEx). An
// exception cannot pass through those: the 32-bit build's unwinder finds no
// unwind information in them and ends the process through the terminate
// handler (terminate_handler.cpp: "terminate called (std::bad_alloc)", exit
// code 3). Running out of memory for a text is the likely one. So nothing is
// let through:
//
// - a handler that throws counts as a handler that is not there: the event
//   has the effect it has without one (a close goes ahead, a button release
//   goes on to the control), and what the handler did before it threw stays;
// - a message whose handling throws gets the system's default processing.
//
// Only C++ exceptions are caught; a real fault (an access violation) is no
// C++ exception and still ends the process, as it must.
#pragma once

#include <windows.h>

#include <exception>

#include "toolkit/trace.h"

namespace toolkit {

// What the exception being handled says about itself. Only inside a catch.
inline const char* CurrentExceptionText() noexcept {
    try {
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception not derived from std::exception";
    }
}

inline void CallHandler(void (*handler)()) noexcept {
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        Trace("an event handler threw (%s): the event went on as if it had no handler", CurrentExceptionText());
    }
}

// The answer of a handler that answers; `withoutHandler` is what the event
// means when no handler answers it.
template <typename... Parameters, typename... Arguments>
bool AskHandler(bool (*handler)(Parameters...), bool withoutHandler, Arguments... arguments) noexcept {
    if (!handler) return withoutHandler;
    try {
        return handler(arguments...);
    } catch (...) {
        Trace("an event handler threw (%s): the event took the answer it has without a handler",
              CurrentExceptionText());
        return withoutHandler;
    }
}

// Runs a window procedure's own handling of one message.
template <typename Procedure>
LRESULT CallProcedure(Procedure procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        return procedure(window, message, wParam, lParam);
    } catch (...) {
        Trace("handling message 0x%04X threw (%s): the system's default processing took over",
              static_cast<unsigned>(message), CurrentExceptionText());
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace toolkit
