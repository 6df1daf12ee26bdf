// A screen reader's view of a running program, from another process, the
// way Narrator, NVDA or JAWS get it: through Microsoft Active Accessibility
// (AccessibleObjectFromWindow, IAccessible, a WinEvent hook).
//
//   screen_reader read IMAGE
//       One JSON line for the client object of every window of the
//       processes named IMAGE: each top-level window, then its children.
//   screen_reader act WINDOW
//       The default action of WINDOW's client object (WINDOW in hex);
//       prints the HRESULT of the call (or of getting the object, which
//       then exits 1).
//   screen_reader listen SECONDS
//       Hooks EVENT_SYSTEM_ALERT, prints "ready", and at the first alert
//       prints one JSON line: the object the event names, read at that
//       moment, with the objects of its window's children. Exits 1 when
//       none comes within SECONDS.
//
// Texts are printed as UTF-8.
#include <windows.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, converted.data(), size, nullptr, nullptr);
    return converted;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// A text property as JSON: the text, or null when the object has none.
std::string TextField(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT result = (object->*get)(self, &text);
    if (result != S_OK || !text) {
        SysFreeString(text);
        return "null";
    }
    const std::string field = JsonString(Utf8(text, static_cast<int>(SysStringLen(text))));
    SysFreeString(text);
    return field;
}

std::string NumberField(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT number;
    VariantInit(&number);
    const HRESULT result = (object->*get)(self, &number);
    std::string field = "null";
    if (result == S_OK && number.vt == VT_I4) field = std::to_string(number.lVal);
    VariantClear(&number);
    return field;
}

std::string WindowClass(HWND window) {
    wchar_t name[256] = L"";
    const int length = GetClassNameW(window, name, 256);
    return Utf8(name, length);
}

std::string Hex(const void* value) {
    char text[32];
    std::snprintf(text, sizeof text, "\"%llx\"", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(value)));
    return text;
}

// The JSON fields of one accessible object.
std::string ObjectFields(IAccessible* object) {
    long children = -1;
    if (object->get_accChildCount(&children) != S_OK) children = -1;
    return "\"role\": " + NumberField(object, &IAccessible::get_accRole) +
           ", \"state\": " + NumberField(object, &IAccessible::get_accState) +
           ", \"name\": " + TextField(object, &IAccessible::get_accName) +
           ", \"value\": " + TextField(object, &IAccessible::get_accValue) +
           ", \"description\": " + TextField(object, &IAccessible::get_accDescription) +
           ", \"action\": " + TextField(object, &IAccessible::get_accDefaultAction) +
           ", \"children\": " + std::to_string(children);
}

// One JSON object for `window`'s client object.
std::string WindowObject(HWND window) {
    std::string line = "{\"window\": " + Hex(window) + ", \"parent\": " + Hex(GetParent(window)) +
                       ", \"class\": " + JsonString(WindowClass(window)) +
                       ", \"visible\": " + (IsWindowVisible(window) ? "true" : "false");
    IAccessible* object = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object));
    char code[16];
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(result));
    line += ", \"result\": \"" + std::string(code) + "\"";
    if (SUCCEEDED(result) && object) {
        line += ", " + ObjectFields(object);
        object->Release();
    }
    return line + "}";
}

std::vector<DWORD> ProcessesNamed(const char* image) {
    std::vector<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, image) == 0) found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

int Read(const char* image) {
    const std::vector<DWORD> processes = ProcessesNamed(image);
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        bool ours = false;
        for (DWORD id : processes) ours = ours || id == process;
        if (!ours) continue;
        std::printf("%s\n", WindowObject(window).c_str());
        for (HWND child : ChildrenOf(window)) std::printf("%s\n", WindowObject(child).c_str());
    }
    return 0;
}

int Act(const char* windowText) {
    const HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(windowText, nullptr, 16)));
    IAccessible* object = nullptr;
    HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&object));
    const bool found = SUCCEEDED(result) && object;
    if (found) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        result = object->accDoDefaultAction(self);
        object->Release();
    }
    std::printf("%08lx\n", static_cast<unsigned long>(result));
    return found ? 0 : 1;
}

bool AlertSeen = false;

void CALLBACK OnAlert(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
    if (event != EVENT_SYSTEM_ALERT || AlertSeen) return;
    AlertSeen = true;
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    std::string line = "{\"window\": " + Hex(window) + ", \"object\": " + std::to_string(objectId) +
                       ", \"child\": " + std::to_string(childId);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId), static_cast<DWORD>(childId),
                                            &object, &child)) && object) {
        line += ", " + ObjectFields(object);
        object->Release();
    }
    VariantClear(&child);
    line += ", \"controls\": [";
    bool first = true;
    for (HWND control : ChildrenOf(window)) {
        line += (first ? "" : ", ") + WindowObject(control);
        first = false;
    }
    std::printf("%s]}\n", line.c_str());
    std::fflush(stdout);
}

int Listen(const char* secondsText) {
    const DWORD milliseconds = static_cast<DWORD>(std::strtoul(secondsText, nullptr, 10) * 1000);
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnAlert, 0, 0,
                                               WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "screen_reader: SetWinEventHook failed (%lu)\n", GetLastError());
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    while (!AlertSeen && GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    if (!AlertSeen) std::printf("no alert\n");
    return AlertSeen ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_reader read IMAGE | act WINDOW | listen SECONDS\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::string command = argv[1];
    int code = 2;
    if (command == "read") {
        code = Read(argv[2]);
    } else if (command == "act") {
        code = Act(argv[2]);
    } else if (command == "listen") {
        code = Listen(argv[2]);
    } else {
        std::fprintf(stderr, "screen_reader: unknown command %s\n", argv[1]);
    }
    std::fflush(stdout);
    CoUninitialize();
    return code;
}
