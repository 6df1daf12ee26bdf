#include "content/registry_text.h"

#include <vector>

#include "settings/ansi_code_page.h"
#include "settings/ansi_path.h"
#include "toolkit/trace.h"
#include "toolkit/unique_handles.h"

namespace {

// The value's data as a text: everything up to the first zero byte. The
// buffer carries one zero byte more than the data, so a value stored
// without its terminator still ends.
bool ReadStringData(HKEY key, const char* valueName, DWORD size, std::string* text) {
    std::vector<char> data(static_cast<std::size_t>(size) + 1, '\0');
    DWORD got = size;
    if (RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &got) !=
        ERROR_SUCCESS) {
        return false;  // includes a value that grew since its size was asked
    }
    *text = std::string(data.data());
    return true;
}

bool Expand(const std::string& text, std::string* expanded) {
    const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (needed == 0) return false;
    std::vector<char> buffer(needed + 1, '\0');
    const DWORD written = ExpandEnvironmentStringsA(text.c_str(), buffer.data(), needed + 1);
    if (written == 0 || written > needed + 1) return false;
    *expanded = std::string(buffer.data());
    return true;
}

// The default, given because the value could not be used as a text.
std::string Fallback(const std::string& fullPath, const char* cause, const std::string& defaultText,
                     const char** fellBackBecause) {
    if (fellBackBecause) *fellBackBecause = cause;
    // Key paths are long and mostly ASCII: more of them is worth showing.
    toolkit::Trace("registry value \"%s\" %s: \"%s\" instead", toolkit::ExcerptOf(fullPath, 80).Text, cause,
                   toolkit::ExcerptOf(defaultText).Text);
    return defaultText;
}

}  // namespace

std::string ReadRegistryText(HKEY root, const std::string& fullPath, const std::string& defaultText,
                             const char** fellBackBecause) {
    if (fellBackBecause) *fellBackBecause = nullptr;
    const std::size_t cut = settings::FindLastBackslash(fullPath, settings::IsAnsiLeadByte);
    const std::string keyPath = cut == std::string::npos ? std::string() : fullPath.substr(0, cut);
    const std::string valueName = cut == std::string::npos ? fullPath : fullPath.substr(cut + 1);

    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return Fallback(fullPath, "is missing: its key cannot be opened", defaultText, fellBackBecause);
    }
    toolkit::UniqueKey key(opened);

    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return Fallback(fullPath, "is missing", defaultText, fellBackBecause);
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return Fallback(fullPath, "is no REG_SZ or REG_EXPAND_SZ", defaultText, fellBackBecause);
    }
    if (size == 0) return Fallback(fullPath, "has no data", defaultText, fellBackBecause);

    std::string text;
    if (!ReadStringData(key.get(), valueName.c_str(), size, &text)) {
        return Fallback(fullPath, "could not be read (it changed while being read)", defaultText, fellBackBecause);
    }
    key.reset();
    if (type == REG_SZ) return text;

    std::string expanded;
    if (!Expand(text, &expanded)) {
        return Fallback(fullPath, "could not have its %variables% expanded", defaultText, fellBackBecause);
    }
    return expanded;
}
