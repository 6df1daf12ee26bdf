#include "content/body_text.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "settings/settings_reader.h"
#include "toolkit/trace.h"
#include "toolkit/unique_handles.h"

namespace {

// A body that stays empty because its file could not be read.
std::string Unread(const std::string& path, const char* cause) {
    // The cause first: a long GBK path would push it past what Wine shows.
    const DWORD error = GetLastError();
    toolkit::Trace("body file not read (%s, last error %lu), the body is empty: \"%s\"", cause, error,
                   toolkit::ExcerptOf(path, 80).Text);
    return std::string();
}

std::string ReadWholeFile(const std::string& path) {
    // Readers may share the file, writers may not: a file still being
    // written elsewhere counts as unreadable rather than as half a text.
    toolkit::UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Unread(path, "cannot open it: missing, locked by a writer, or no access");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return Unread(path, "cannot get its size");
    if (size.QuadPart <= 0) return std::string();
    // ReadFile reads at most 4 GB less one byte in one call; a file that large
    // is no announcement.
    if (static_cast<unsigned long long>(size.QuadPart) >= 0xFFFFFFFFull) return Unread(path, "4 GB or more");

    // A 32-bit string holds at most 1 GiB less one byte (max_size); past that,
    // resize throws length_error, not bad_alloc. Either counts as a failed
    // read: the body stays empty and the content window's set-up goes on.
    std::string bytes;
    if (static_cast<unsigned long long>(size.QuadPart) > bytes.max_size()) {
        return Unread(path, "larger than a string can hold");
    }
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return Unread(path, "no memory for its bytes");
    } catch (const std::length_error&) {
        return Unread(path, "larger than a string can hold");
    }
    DWORD got = 0;
    if (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr)) {
        return Unread(path, "ReadFile failed");
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::string LoadBodyText() {
    std::string bytes = ReadWholeFile(settings::ReadBodyFilePath());
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    return bytes;
}
