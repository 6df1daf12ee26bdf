// Screen readers' view of the toolkit's windows and controls: the
// accessible object (IAccessible, Microsoft Active Accessibility) that
// WM_GETOBJECT asks for. Every Windows from XP on has oleacc.dll, which
// marshals it to the screen reader's process.
//
// An object answers from AccessibleFactsOf at each call, so that it never
// tells what the screen showed when it was made; once its window is gone,
// every call fails with CO_E_OBJNOTCONNECTED.
#pragma once

#include <windows.h>

namespace toolkit {

// WM_GETOBJECT of a toolkit window or control. For the client object of
// one with a role of its own, the answer that hands its accessible object
// over (LresultFromObject); otherwise 0, and the caller leaves the message
// to DefWindowProc, which answers with the system's own object.
LRESULT AnswerGetObject(HWND window, WPARAM flags, LPARAM objectId);

}  // namespace toolkit
