/* Keeps Wine's desktop process alive for a whole test session.

   Wine starts its desktop process (explorer.exe /desktop) for the first
   program that uses windows, and that process inherits the program's
   standard output and error. It ends about a second after the last program
   using the desktop has gone, and the next program starts a new one, which
   then holds *that* program's output pipe open: a caller waiting for the
   end of the output waits as long as the desktop lives. Started first, with
   its output sent nowhere, this program makes the desktop start with no
   one's pipe, and keeps it from ending. The session waits for the file
   named by the first argument, made once the desktop is there, before it
   starts anything else: a program started earlier could still be the one
   that starts the desktop. */
#include <windows.h>

int main(int argc, char** argv) {
    MSG message;
    HWND window;
    /* Asking for the desktop window is what starts the desktop process;
       a message-only window alone would not. */
    if (!GetDesktopWindow()) return 1;
    /* A top-level window that is never shown keeps this process a user of
       the desktop. */
    window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "notice desktop keeper", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                             GetModuleHandleA(NULL), NULL);
    if (!window) return 1;
    if (argc > 1) {
        HANDLE ready = CreateFileA(argv[1], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    }
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
