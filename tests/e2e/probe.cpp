// Looks at the running program from outside, from a second Windows process
// in the same Wine prefix, and changes what the program reads from outside
// (the registry). Prints JSON for the Python scenarios.
//
//   probe windows [IMAGE-NAME [SECONDS]]
//                                   top-level windows (of processes whose
//                                   image is IMAGE-NAME, if given) with
//                                   their child windows; with SECONDS, first
//                                   waits up to that long until a visible
//                                   ownerless window and a visible window it
//                                   owns are there (watching from inside one
//                                   process misses no short-lived window)
//   probe regset KEY NAME TYPE DATA TYPE: sz, expand, dword, binary-hex;
//                                   KEY under HKLM; NAME "" = default value
//   probe regdel KEY                deletes KEY under HKLM with its subkeys
//   probe hold-open FILE SECONDS    holds FILE open for writing (others may
//                                   read and write it too), prints "held"
//                                   once it does, and lets go after SECONDS
//   probe processes                 the image names of all processes
//   probe close HWND                posts WM_CLOSE to a window
//   probe crash                     ends in an access violation, as a
//                                   crashing program does
//   probe observe IMAGE-NAME SECONDS
//                                   one observer for a whole scenario: prints
//                                   "watching", then events and answers as
//                                   JSON lines (below) for up to SECONDS
//   probe await IMAGE-NAME SECONDS  prints "watching" at once, then does
//                                   what windows IMAGE-NAME SECONDS does: a
//                                   caller that starts the program only
//                                   after that line cannot miss windows that
//                                   are up for a moment only
//   probe watch IMAGE-NAME SECONDS  prints "watching" at once, then looks at
//                                   IMAGE-NAME's windows every few
//                                   milliseconds until visible ones have
//                                   come and gone, or SECONDS have passed,
//                                   and prints what it saw (below); exits 1
//                                   when they did not both come and go
//
// watch is for a program whose windows are up for too short a time to be
// caught by starting the probe again and again (a start under emulated
// 32-bit Wine is slow). It prints {"seen_ms": N, "gone": true|false,
// "windows": LISTING}, where LISTING is the fullest listing seen (the most
// visible top-level windows, the latest of equals) and N the milliseconds
// between the first and the last listing with a visible window.
//
// observe looks at IMAGE-NAME's windows every few milliseconds and reads
// commands from standard input, one a line, until the input ends or SECONDS
// have passed. Every line it prints carries "ms", the milliseconds of its own
// clock since it started, so that every time a scenario compares comes from
// this one process. It prints by itself
//   {"event": "appeared", "backdrop": H, "content": H, "content_rect": R,
//    "pid": P, "thread": T, "children": the content window's controls as
//    "windows" lists them}
//       when a visible ownerless window and a visible window it owns are
//       first there together,
//   {"event": "gone", "after_ms": N, "after_created_ms": C}
//       when, after that, neither of the two is visible any more (N counted
//       from "appeared", C from when the owned window was first seen to
//       exist, shown or not),
// and answers the commands
//   at MS          {"event": "at", "since_appeared_ms", "backdrop_visible",
//                  "content_visible", "gone"} once MS milliseconds have
//                  passed since "appeared" (at once if they have)
//   focus          {"event": "focus", "focus": H, "active": H,
//                  "foreground": H, "focus_in": "content"|"backdrop"|"none"|
//                  "other"|"background"}: GetGUIThreadInfo of the program's
//                  user-interface thread; "content" counts the content
//                  window's controls too; "background" when the foreground
//                  window is not the program's
//   send close|query-end-session
//                  {"event": "sent", "answered", "result", "took_ms",
//                  "backdrop_exists", "content_exists"}: WM_CLOSE or a
//                  log-off WM_QUERYENDSESSION sent to the content window
//                  with SendMessageTimeout (5 s)
//   post-together HWND:MESSAGE:WPARAM:LPARAM ...
//                  {"event": "posted", "all": true|false}: posts the
//                  messages, in order, while the program's user-interface
//                  thread is suspended, so that all of them are queued
//                  before it handles the first
//
// Texts are printed as hex of their ANSI (GBK) bytes, so nothing depends on
// the console's code page.
#include <windows.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "hex_text.h"

namespace {

// GetWindowTextLengthA would send the window a message, which blocks while
// the program is busy; GetWindowTextA of another process's window reads the
// stored text without one. The buffer grows until the text fits.
std::string WindowText(HWND window) {
    for (std::size_t size = 65536; size <= 64u * 1024 * 1024; size *= 4) {
        std::string text(size, '\0');
        const int got = GetWindowTextA(window, &text[0], static_cast<int>(size));
        if (got < 0 || static_cast<std::size_t>(got) < size - 1) {
            text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            return text;
        }
    }
    return std::string();
}

std::string ClassName(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string ImageName(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return std::string();
    char path[MAX_PATH * 2] = {};
    DWORD size = sizeof(path);
    std::string name;
    // The file name part as the system finds it: in GBK the second byte of a
    // character may be the byte of "\\", which a plain search would cut at.
    if (QueryFullProcessImageNameA(process, 0, path, &size)) name = PathFindFileNameA(path);
    CloseHandle(process);
    return name;
}

std::string RectJson(const RECT& r) {
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return buffer;
}

std::string Number(unsigned long long value) { return std::to_string(value); }

std::string CommonJson(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    std::string json = "\"hwnd\": " + Number(reinterpret_cast<ULONG_PTR>(window));
    json += ", \"class\": \"" + testsupport::ToHex(ClassName(window)) + "\"";
    json += ", \"text\": \"" + testsupport::ToHex(WindowText(window)) + "\"";
    json += ", \"rect\": " + RectJson(rect);
    json += ", \"style\": " + Number(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)));
    json += ", \"exstyle\": " + Number(static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    json += std::string(", \"visible\": ") + (IsWindowVisible(window) ? "true" : "false");
    json += std::string(", \"enabled\": ") + (IsWindowEnabled(window) ? "true" : "false");
    return json;
}

struct Listing {
    std::string Image;
    std::vector<std::string> Entries;
    int Visible = 0;
};

bool OfImage(HWND window, const std::string& image) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return image.empty() || _stricmp(ImageName(processId).c_str(), image.c_str()) == 0;
}

struct TopWindows {
    std::string Image;
    bool VisibleOnly;
    std::vector<std::pair<HWND, HWND>> Windows;  // (window, its owner)
};

BOOL CALLBACK AddTopWindow(HWND window, LPARAM param) {
    auto* top = reinterpret_cast<TopWindows*>(param);
    if ((!top->VisibleOnly || IsWindowVisible(window)) && OfImage(window, top->Image)) {
        top->Windows.emplace_back(window, GetWindow(window, GW_OWNER));
    }
    return TRUE;
}

// A window without owner and a window that it owns, both visible when
// `visibleOnly`, or a pair of nulls.
std::pair<HWND, HWND> OwnerAndOwned(const std::string& image, bool visibleOnly) {
    TopWindows top{image, visibleOnly, {}};
    EnumWindows(AddTopWindow, reinterpret_cast<LPARAM>(&top));
    for (const auto& owned : top.Windows) {
        if (!owned.second) continue;
        for (const auto& owner : top.Windows) {
            if (owner.first == owned.second && !owner.second) return {owner.first, owned.first};
        }
    }
    return {nullptr, nullptr};
}

std::pair<HWND, HWND> ShownPair(const std::string& image) { return OwnerAndOwned(image, true); }

bool OwnerAndOwnedShown(const std::string& image) { return ShownPair(image).first != nullptr; }

BOOL CALLBACK AddChild(HWND child, LPARAM param) {
    auto* children = reinterpret_cast<std::vector<std::string>*>(param);
    HWND parent = GetParent(child);
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    std::string json = "{" + CommonJson(child) + ", \"client_rect\": " + RectJson(rect) + "}";
    children->push_back(json);
    return TRUE;
}

BOOL CALLBACK AddTopLevel(HWND window, LPARAM param) {
    auto* listing = reinterpret_cast<Listing*>(param);
    if (!OfImage(window, listing->Image)) return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const std::string image = ImageName(processId);

    std::string json = "{" + CommonJson(window);
    json += ", \"pid\": " + Number(processId);
    json += ", \"image\": \"" + testsupport::ToHex(image) + "\"";
    json += ", \"owner\": " + Number(reinterpret_cast<ULONG_PTR>(GetWindow(window, GW_OWNER)));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (GetLayeredWindowAttributes(window, &key, &alpha, &flags)) {
        json += ", \"layered\": {\"key\": " + Number(key) + ", \"alpha\": " + Number(alpha) +
                ", \"flags\": " + Number(flags) + "}";
    } else {
        json += ", \"layered\": null";
    }
    std::vector<std::string> children;
    EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
    json += ", \"children\": [";
    for (std::size_t i = 0; i < children.size(); ++i) json += (i ? ", " : "") + children[i];
    json += "]}";
    listing->Entries.push_back(json);
    if (IsWindowVisible(window)) ++listing->Visible;
    return TRUE;
}

Listing TopLevelWindows(const std::string& image) {
    Listing listing;
    listing.Image = image;
    EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&listing));
    return listing;
}

std::string ListingJson(const Listing& listing) {
    std::string json = "[";
    for (std::size_t i = 0; i < listing.Entries.size(); ++i) json += (i ? ",\n " : "") + listing.Entries[i];
    return json + "]";
}

int ListWindows(const std::string& image, double waitSeconds) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitSeconds * 1000);
    while (waitSeconds > 0 && !OwnerAndOwnedShown(image) && GetTickCount64() < deadline) Sleep(20);
    std::printf("%s\n", ListingJson(TopLevelWindows(image)).c_str());
    return 0;
}

int WatchWindows(const std::string& image, const char* secondsText) {
    char* end = nullptr;
    const double seconds = std::strtod(secondsText, &end);
    if (end == secondsText || *end != '\0' || !(seconds > 0)) {
        std::fprintf(stderr, "probe: watch needs a positive number of seconds, not '%s'\n", secondsText);
        return 2;
    }
    // The caller starts the program only after this line.
    std::printf("watching\n");
    std::fflush(stdout);
    const ULONGLONG start = GetTickCount64();
    const ULONGLONG limit = static_cast<ULONGLONG>(seconds * 1000);
    Listing fullest;
    ULONGLONG firstSeen = 0;
    ULONGLONG lastSeen = 0;
    bool seen = false;
    bool gone = false;
    while (GetTickCount64() - start < limit) {
        Listing now = TopLevelWindows(image);
        const ULONGLONG at = GetTickCount64();
        if (now.Visible > 0) {
            if (!seen) firstSeen = at;
            seen = true;
            lastSeen = at;
            if (now.Visible >= fullest.Visible) fullest = std::move(now);
        } else if (seen) {
            gone = true;
            break;
        }
        Sleep(5);
    }
    std::printf("{\"seen_ms\": %llu, \"gone\": %s, \"windows\": %s}\n", lastSeen - firstSeen,
                gone ? "true" : "false", ListingJson(fullest).c_str());
    if (!seen) std::fprintf(stderr, "probe: no visible window of %s within %s s\n", image.c_str(), secondsText);
    if (seen && !gone) std::fprintf(stderr, "probe: %s's windows still up after %s s\n", image.c_str(), secondsText);
    return gone ? 0 : 1;
}

// ---- observe ----------------------------------------------------------------------------

// Lines read from standard input by a thread of their own, so that the main
// thread keeps looking at the windows while no command comes.
class CommandReader {
public:
    CommandReader() {
        InitializeCriticalSection(&Lock);
        Thread = CreateThread(nullptr, 0, &CommandReader::Run, this, 0, nullptr);
    }
    ~CommandReader() {
        // The thread may be blocked in ReadFile; the process ends with it.
        if (Thread) CloseHandle(Thread);
        DeleteCriticalSection(&Lock);
    }
    CommandReader(const CommandReader&) = delete;
    CommandReader& operator=(const CommandReader&) = delete;

    // The next whole line, if one has come; false in `ended` once the input
    // has ended and every line was taken.
    bool Next(std::string& line, bool& ended) {
        EnterCriticalSection(&Lock);
        const std::size_t end = Pending.find('\n');
        const bool got = end != std::string::npos;
        if (got) {
            line = Pending.substr(0, end);
            Pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
        }
        ended = !got && Ended;
        LeaveCriticalSection(&Lock);
        return got;
    }

private:
    static DWORD WINAPI Run(void* self) {
        auto* reader = static_cast<CommandReader*>(self);
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(input, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
            EnterCriticalSection(&reader->Lock);
            reader->Pending.append(buffer, got);
            LeaveCriticalSection(&reader->Lock);
        }
        EnterCriticalSection(&reader->Lock);
        reader->Ended = true;
        LeaveCriticalSection(&reader->Lock);
        return 0;
    }

    CRITICAL_SECTION Lock;
    HANDLE Thread = nullptr;
    std::string Pending;
    bool Ended = false;
};

std::string Handle(HWND window) { return Number(reinterpret_cast<ULONG_PTR>(window)); }

std::string Flag(bool value) { return value ? "true" : "false"; }

class Observer {
public:
    explicit Observer(std::string image) : Image(std::move(image)), Start(GetTickCount64()) {}

    ULONGLONG Now() const { return GetTickCount64() - Start; }
    bool Appeared() const { return Backdrop != nullptr; }
    bool Gone() const { return GoneAt != 0; }

    void Look() {
        // The owned window exists from its creation on, before its created
        // handler has run and well before it is shown.
        if (!CreatedAt && OwnerAndOwned(Image, false).first) CreatedAt = std::max<ULONGLONG>(Now(), 1);
        if (!Appeared()) {
            const auto pair = ShownPair(Image);
            if (!pair.first) return;
            AppearedAt = Now();
            Backdrop = pair.first;
            Content = pair.second;
            DWORD processId = 0;
            Thread = GetWindowThreadProcessId(Backdrop, &processId);
            RECT rect{};
            GetWindowRect(Content, &rect);
            std::vector<std::string> children;
            EnumChildWindows(Content, AddChild, reinterpret_cast<LPARAM>(&children));
            std::string controls;
            for (const std::string& child : children) controls += (controls.empty() ? "" : ", ") + child;
            Print("\"event\": \"appeared\", \"backdrop\": " + Handle(Backdrop) + ", \"content\": " + Handle(Content) +
                  ", \"content_rect\": " + RectJson(rect) + ", \"pid\": " + Number(processId) +
                  ", \"thread\": " + Number(Thread) + ", \"children\": [" + controls + "]");
        } else if (!Gone() && !IsWindowVisible(Backdrop) && !IsWindowVisible(Content)) {
            GoneAt = std::max<ULONGLONG>(Now(), 1);
            Print("\"event\": \"gone\", \"after_ms\": " + Number(GoneAt - AppearedAt) +
                  ", \"after_created_ms\": " + Number(GoneAt - CreatedAt));
        }
    }

    // Handles one command; false when it must wait (an "at" not yet due).
    bool Answer(const std::string& line) {
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (command == "at") return At(std::strtoull(rest.c_str(), nullptr, 10));
        if (!Appeared()) {
            Print("\"event\": \"error\", \"message\": \"no windows yet for " + command + "\"");
        } else if (command == "focus") {
            Focus();
        } else if (command == "send" && (rest == "close" || rest == "query-end-session")) {
            Send(rest);
        } else if (command == "post-together") {
            PostTogether(rest);
        } else {
            Print("\"event\": \"error\", \"message\": \"unknown command\"");
        }
        return true;
    }

private:
    void Print(const std::string& fields) {
        std::printf("{\"ms\": %llu, %s}\n", Now(), fields.c_str());
        std::fflush(stdout);
    }

    bool At(ULONGLONG sinceAppeared) {
        if (!Gone() && (!Appeared() || Now() < AppearedAt + sinceAppeared)) return false;
        const ULONGLONG since = Appeared() ? Now() - AppearedAt : 0;
        Print("\"event\": \"at\", \"since_appeared_ms\": " + Number(since) +
              ", \"backdrop_visible\": " + Flag(IsWindowVisible(Backdrop)) +
              ", \"content_visible\": " + Flag(IsWindowVisible(Content)) + ", \"gone\": " + Flag(Gone()));
        return true;
    }

    void Focus() {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        const bool known = GetGUIThreadInfo(Thread, &info) != FALSE;
        const HWND focus = known ? info.hwndFocus : nullptr;
        // A thread keeps its focus window while another thread's window is
        // in the foreground; keys then go there, not to the program.
        const HWND foreground = GetForegroundWindow();
        const bool programInFront = foreground && GetWindowThreadProcessId(foreground, nullptr) == Thread;
        const char* in = !programInFront                               ? "background"
                         : !focus                                      ? "none"
                         : focus == Content || IsChild(Content, focus) ? "content"
                         : focus == Backdrop || IsChild(Backdrop, focus) ? "backdrop"
                                                                        : "other";
        Print("\"event\": \"focus\", \"focus\": " + Handle(focus) + ", \"active\": " +
              Handle(known ? info.hwndActive : nullptr) + ", \"foreground\": " + Handle(foreground) +
              ", \"focus_in\": \"" + in + "\"");
    }

    void Send(const std::string& what) {
        // A log-off query: wParam 0, lParam ENDSESSION_LOGOFF.
        const bool close = what == "close";
        const ULONGLONG before = Now();
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutA(Content, close ? WM_CLOSE : WM_QUERYENDSESSION, 0, close ? 0 : ENDSESSION_LOGOFF,
                                SMTO_NORMAL, 5000, &result) != 0;
        const ULONGLONG took = Now() - before;
        Print("\"event\": \"sent\", \"message\": \"" + what + "\", \"answered\": " + Flag(answered) +
              ", \"result\": " + Number(result) + ", \"took_ms\": " + Number(took) +
              ", \"backdrop_exists\": " + Flag(IsWindow(Backdrop)) + ", \"content_exists\": " + Flag(IsWindow(Content)));
    }

    void PostTogether(const std::string& list) {
        struct Posting {
            HWND Window;
            UINT Message;
            WPARAM WParam;
            LPARAM LParam;
        };
        std::vector<Posting> postings;
        for (const char* at = list.c_str(); *at;) {
            char* end = nullptr;
            Posting p{};
            p.Window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoull(at, &end, 10)));
            p.Message = static_cast<UINT>(std::strtoul(end + (*end == ':'), &end, 0));
            p.WParam = static_cast<WPARAM>(std::strtoull(end + (*end == ':'), &end, 0));
            p.LParam = static_cast<LPARAM>(std::strtoll(end + (*end == ':'), &end, 0));
            postings.push_back(p);
            at = end;
            while (*at == ' ') ++at;
        }
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, Thread);
        const bool asked = thread && SuspendThread(thread) != static_cast<DWORD>(-1);
        // SuspendThread only asks; GetThreadContext returns once the thread
        // has really stopped.
        alignas(16) CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        const bool suspended = asked && GetThreadContext(thread, &context);
        bool all = suspended;
        for (const Posting& p : postings) all = PostMessageA(p.Window, p.Message, p.WParam, p.LParam) && all;
        if (asked) ResumeThread(thread);
        if (thread) CloseHandle(thread);
        Print("\"event\": \"posted\", \"count\": " + Number(postings.size()) + ", \"suspended\": " + Flag(suspended) +
              ", \"all\": " + Flag(all));
    }

    std::string Image;
    ULONGLONG Start;
    ULONGLONG CreatedAt = 0;
    ULONGLONG AppearedAt = 0;
    ULONGLONG GoneAt = 0;
    HWND Backdrop = nullptr;
    HWND Content = nullptr;
    DWORD Thread = 0;
};

int Observe(const std::string& image, const char* secondsText) {
    const double seconds = std::strtod(secondsText, nullptr);
    if (!(seconds > 0)) {
        std::fprintf(stderr, "probe: observe needs a positive number of seconds, not '%s'\n", secondsText);
        return 2;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    Observer observer(image);
    CommandReader commands;
    const ULONGLONG limit = static_cast<ULONGLONG>(seconds * 1000);
    std::string waiting;
    bool ended = false;
    while (observer.Now() < limit) {
        observer.Look();
        if (!waiting.empty() || commands.Next(waiting, ended)) {
            if (observer.Answer(waiting)) waiting.clear();
        } else if (ended) {
            return 0;
        }
        Sleep(2);
    }
    std::fprintf(stderr, "probe: observed for %s s\n", secondsText);
    return 1;
}

int SetRegistryValue(const std::string& keyPath, const std::string& name, const std::string& type,
                     const std::string& data) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        std::fprintf(stderr, "probe: cannot create HKLM\\%s\n", keyPath.c_str());
        return 1;
    }
    LONG result = ERROR_INVALID_PARAMETER;
    if (type == "sz" || type == "expand") {
        result = RegSetValueExA(key, name.c_str(), 0, type == "sz" ? REG_SZ : REG_EXPAND_SZ,
                                reinterpret_cast<const BYTE*>(data.c_str()), static_cast<DWORD>(data.size() + 1));
    } else if (type == "dword") {
        const DWORD value = static_cast<DWORD>(std::strtoul(data.c_str(), nullptr, 0));
        result = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    } else if (type == "binary-hex") {
        const std::string bytes = testsupport::FromHex(data);
        result = RegSetValueExA(key, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size()));
    } else {
        std::fprintf(stderr, "probe: unknown value type '%s' (sz, expand, dword, binary-hex)\n", type.c_str());
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? 0 : 1;
}

int DeleteRegistryKey(const std::string& keyPath) {
    const LONG result = RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

int HoldOpen(const std::string& path, const char* seconds) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "probe: cannot open %s for writing (error %lu)\n", path.c_str(), GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::strtoul(seconds, nullptr, 10) * 1000));
    CloseHandle(file);
    return 0;
}

int ListProcesses() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "probe: cannot list the processes\n");
        return 1;
    }
    std::vector<std::string> entries;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        entries.push_back("{\"pid\": " + Number(entry.th32ProcessID) + ", \"image\": \"" + testsupport::ToHex(entry.szExeFile) +
                          "\"}");
    }
    CloseHandle(snapshot);
    std::printf("[");
    for (std::size_t i = 0; i < entries.size(); ++i) std::printf("%s%s", i ? ",\n " : "", entries[i].c_str());
    std::printf("]\n");
    return 0;
}

int PostClose(const char* handle) {
    const HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoull(handle, nullptr, 10)));
    return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int Crash() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}

// Which Wine runs the probe, as Wine's ntdll names itself; "none" on Windows.
int PrintWineVersion() {
    using VersionFunction = const char*(CDECL*)();
    const auto version = reinterpret_cast<VersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    std::printf("%s\n", version ? version() : "none");
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: probe windows [IMAGE-NAME [SECONDS]]\n"
                 "       probe regset KEY NAME sz|expand|dword|binary-hex DATA\n"
                 "       probe regdel KEY\n"
                 "       probe await IMAGE-NAME SECONDS\n"
                 "       probe watch IMAGE-NAME SECONDS\n"
                 "       probe observe IMAGE-NAME SECONDS\n"
                 "       probe hold-open FILE SECONDS\n"
                 "       probe processes\n"
                 "       probe close HWND\n"
                 "       probe crash\n"
                 "       probe wine-version\n"
                 "(texts of KEY, NAME and DATA may be given as hex:<hex of GBK bytes>)\n");
    return 2;
}

// An argument written as hex:... stands for those bytes (GBK text).
std::string Argument(const char* text) {
    const std::string argument = text;
    return argument.rfind("hex:", 0) == 0 ? testsupport::FromHex(argument.substr(4)) : argument;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "windows") return ListWindows(argc > 2 ? argv[2] : "", argc > 3 ? std::atof(argv[3]) : 0.0);
    if (command == "regset" && argc == 6) {
        return SetRegistryValue(Argument(argv[2]), Argument(argv[3]), argv[4], Argument(argv[5]));
    }
    if (command == "regdel" && argc == 3) return DeleteRegistryKey(Argument(argv[2]));
    if (command == "watch" && argc == 4) return WatchWindows(argv[2], argv[3]);
    if (command == "observe" && argc == 4) return Observe(argv[2], argv[3]);
    if (command == "await" && argc == 4) {
        std::printf("watching\n");
        std::fflush(stdout);
        return ListWindows(argv[2], std::atof(argv[3]));
    }
    if (command == "hold-open" && argc == 4) return HoldOpen(Argument(argv[2]), argv[3]);
    if (command == "processes" && argc == 2) return ListProcesses();
    if (command == "close" && argc == 3) return PostClose(argv[2]);
    if (command == "crash" && argc == 2) return Crash();
    if (command == "wine-version" && argc == 2) return PrintWineVersion();
    return Usage();
}
