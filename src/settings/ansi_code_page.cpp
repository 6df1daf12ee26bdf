#include "settings/ansi_code_page.h"

#include <windows.h>

#include <climits>
#include <new>
#include <stdexcept>
#include <vector>

namespace settings {
namespace {

// How many characters of `wide` the ANSI code page has no character for.
std::size_t UnmappedIn(const std::vector<wchar_t>& wide) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < wide.size();) {
        const bool pair = wide[at] >= 0xD800 && wide[at] <= 0xDBFF && at + 1 < wide.size();
        const int units = pair ? 2 : 1;
        char out[8];
        BOOL usedDefault = FALSE;
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data() + at, units, out, sizeof(out), nullptr,
                            &usedDefault);
        if (usedDefault) ++count;
        at += static_cast<std::size_t>(units);
    }
    return count;
}

}  // namespace

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

std::string AnsiFromUtf8(std::string_view utf8, std::size_t* unmapped) {
    if (unmapped) *unmapped = 0;
    if (utf8.empty() || utf8.size() > INT_MAX / 4) return std::string();
    try {
        const int length = static_cast<int>(utf8.size());
        const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
        if (wideLength <= 0) return std::string();
        // (a vector, not a wstring: the wide string class would bring its
        // whole implementation into the program for this one buffer)
        std::vector<wchar_t> wide(static_cast<std::size_t>(wideLength));
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
        BOOL usedDefault = FALSE;
        const int ansiLength =
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
        if (ansiLength <= 0) return std::string();
        std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &ansi[0], ansiLength, nullptr,
                            &usedDefault);
        if (unmapped && usedDefault) *unmapped = UnmappedIn(wide);
        return ansi;
    } catch (const std::bad_alloc&) {
        return std::string();
    } catch (const std::length_error&) {
        return std::string();
    }
}

}  // namespace settings
