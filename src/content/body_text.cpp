#include "content/body_text.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "settings/ansi_code_page.h"
#include "settings/settings_reader.h"
#include "settings/text_encoding.h"
#include "toolkit/startup_phases.h"
#include "toolkit/trace.h"
#include "toolkit/unique_handles.h"

namespace {

// A file that could not be read, and why.
FileBytes Unread(const char* cause) {
    FileBytes unread;
    unread.Failure = cause;
    unread.LastError = GetLastError();
    return unread;
}

}  // namespace

FileBytes ReadWholeFile(const std::string& path) {
    // Readers may share the file, writers may not: a file still being
    // written elsewhere counts as unreadable rather than as half a text.
    toolkit::UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Unread("cannot open it: missing, locked by a writer, or no access");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return Unread("cannot get its size");
    if (size.QuadPart <= 0) return FileBytes();
    // ReadFile reads at most 4 GB less one byte in one call; a file that large
    // is no announcement.
    if (static_cast<unsigned long long>(size.QuadPart) >= 0xFFFFFFFFull) return Unread("4 GB or more");

    // A 32-bit string holds at most 1 GiB less one byte (max_size); past that,
    // resize throws length_error, not bad_alloc. Either counts as a failed
    // read: the body stays empty and the content window's set-up goes on.
    FileBytes read;
    std::string& bytes = read.Bytes;
    if (static_cast<unsigned long long>(size.QuadPart) > bytes.max_size()) {
        return Unread("larger than a string can hold");
    }
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return Unread("no memory for its bytes");
    } catch (const std::length_error&) {
        return Unread("larger than a string can hold");
    }
    DWORD got = 0;
    if (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr)) {
        return Unread("ReadFile failed");
    }
    bytes.resize(got);
    return read;
}

std::string LoadBodyText() {
    const std::string path = [] {
        const toolkit::StartupPhaseScope phase(toolkit::StartupPhase::Settings);
        return settings::ReadBodyFilePath();
    }();
    return LoadBodyTextFrom(path);
}

std::string LoadBodyTextFrom(const std::string& path) {
    FileBytes read = ReadWholeFile(path);
    if (read.Failure) {
        // The cause first: a long GBK path would push it past what Wine shows.
        toolkit::Trace("body file not read (%s, last error %lu), the body is empty: \"%s\"", read.Failure,
                       read.LastError, toolkit::ExcerptOf(path, 80).Text);
    }
    const std::size_t zero = read.Bytes.find('\0');
    if (zero != std::string::npos) read.Bytes.resize(zero);
    if (!settings::IsUtf8(settings::DetectEncoding(read.Bytes))) {
        return std::move(read.Bytes);
    }
    // Saved as UTF-8 (Notepad's choice since Windows 10 1903): shown in the
    // ANSI code page the labels draw in.
    std::size_t unmapped = 0;
    std::string text = settings::AnsiFromUtf8(settings::WithoutUtf8Mark(read.Bytes), &unmapped);
    if (unmapped > 0) {
        toolkit::Trace("body file is UTF-8 and holds %u character(s) the ANSI code page lacks: shown as its "
                       "default character",
                       static_cast<unsigned>(unmapped));
    }
    return text;
}
