// console_screen DUMP COMMAND: runs COMMAND in a console of its own, as in
// the command window an administrator opens, and once COMMAND has ended
// writes what that console shows to DUMP, in UTF-8: "exit N" (COMMAND's exit
// status) on the first line, then each row of the console's screen buffer
// up to the cursor, without its trailing blanks. The rows are read back
// through the console functions: the characters on the screen, not the
// bytes a program wrote.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr SHORT Columns = 300;  // no line of the programs watched wraps
constexpr SHORT Rows = 1000;

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

int Fail(const char* what) {
    std::fprintf(stderr, "console_screen: %s failed (error %lu)\n", what, GetLastError());
    return 2;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], length, nullptr,
                            nullptr);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: console_screen DUMP COMMAND\n");
        return 2;
    }
    // The dump is opened first, while this program's own standard handles
    // are still the ones it was started with.
    FILE* dump = std::fopen(argv[1], "wb");
    if (dump == nullptr) return Fail("opening the dump");

    FreeConsole();
    if (!AllocConsole()) return Fail("AllocConsole");
    const OwnedHandle screen(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    if (!screen.valid()) return Fail("opening CONOUT$");
    if (!SetConsoleScreenBufferSize(screen.get(), COORD{Columns, Rows})) return Fail("SetConsoleScreenBufferSize");

    // The command inherits this console and its standard handles.
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    std::string command = argv[2];
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return Fail("CreateProcessA");
    }
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.get(), &status);

    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen.get(), &info)) return Fail("GetConsoleScreenBufferInfo");
    std::fprintf(dump, "exit %lu\n", status);
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterW(screen.get(), &cells[0], info.dwSize.X, COORD{0, row}, &read)) {
            return Fail("ReadConsoleOutputCharacterW");
        }
        cells.resize(read);
        cells.erase(cells.find_last_not_of(L' ') + 1);
        const std::string line = Utf8(cells) + "\n";
        std::fwrite(line.data(), 1, line.size(), dump);
    }
    return std::fclose(dump) == 0 ? 0 : Fail("writing the dump");
}
