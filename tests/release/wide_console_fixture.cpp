// A program the release check must reject: a console program that calls a
// wide function where an ANSI one exists, and that can end in the C++
// runtime's own terminate handler, which brings its name demangler along.
#include <windows.h>

#include <exception>

int main(int argc, char**) {
    if (argc > 1) std::terminate();
    wchar_t path[MAX_PATH];
    return GetModuleFileNameW(nullptr, path, MAX_PATH) == 0;
}
