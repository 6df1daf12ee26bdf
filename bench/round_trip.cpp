// What one call that goes to Wine's server costs on this machine right now,
// for the benchmark to print beside its figures. Under Wine most of what
// notice does before its scroll is visible is such calls (creating and
// placing windows, reading config.ini), and on this 2-core machine their
// cost moves by a factor of ten from one moment to the next, with whatever
// else the cores are doing: a run of the benchmark is only comparable with
// another made while the calls cost about the same.
//
//   round_trip [--calls N]
//
// Prints one line per kind of call, the median and the smallest of N
// timings (default 300) in microseconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clock.h"
#include "figures.h"

namespace {

constexpr char ProbeClass[] = "NoticeBenchRoundTrip";

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

struct Windows {
    HWND Owner = nullptr;
    HWND Child = nullptr;
};

struct Call {
    const char* Name;
    void (*Make)(const Windows&);
};

const Call Calls[] = {
    {"EnumThreadWindows",
     [](const Windows&) {
         int count = 0;
         EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
     }},
    {"InvalidateRect of a child",
     [](const Windows& w) { InvalidateRect(w.Child, nullptr, FALSE); }},
    {"MoveWindow of a child",
     [](const Windows& w) {
         RECT place;
         GetWindowRect(w.Child, &place);
         MoveWindow(w.Child, place.left == 0 ? 1 : 0, 0, 50, 50, TRUE);
     }},
};

}  // namespace

int main(int argc, char** argv) {
    int calls = 300;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            calls = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: round_trip [--calls N]\n");
            return 2;
        }
    }
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ProbeClass;
    RegisterClassA(&windowClass);
    Windows windows;
    windows.Owner = CreateWindowExA(0, ProbeClass, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, instance, nullptr);
    windows.Child = CreateWindowExA(0, ProbeClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, windows.Owner, nullptr,
                                    instance, nullptr);
    if (!windows.Owner || !windows.Child) {
        std::fprintf(stderr, "round_trip: cannot make its windows (error %lu)\n", GetLastError());
        return 1;
    }

    for (const Call& call : Calls) {
        std::vector<double> microseconds;
        for (int i = 0; i < calls; ++i) {
            const LONGLONG start = bench::Ticks();
            call.Make(windows);
            microseconds.push_back(bench::Milliseconds(bench::Ticks() - start) * 1000.0);
        }
        const bench::Spread spread = bench::SpreadOf(microseconds);
        std::printf("# one server round trip, %s: median %.1f us, smallest %.1f us (%d calls)\n", call.Name,
                    spread.Median, spread.Min, calls);
    }
    DestroyWindow(windows.Owner);
    return 0;
}
