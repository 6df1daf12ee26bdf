// The announcement's body: the bytes of notice.txt (or the configured file).
#pragma once

#include <string>

// A whole file's bytes, or why they could not be read (then the bytes are
// empty). An empty file is read, not failed.
struct FileBytes {
    std::string Bytes;
    const char* Failure = nullptr;
    unsigned long LastError = 0;
};
FileBytes ReadWholeFile(const std::string& path);

// The file's bytes up to its first zero byte, as GBK text with its line
// breaks as they stand. A missing, locked, unreadable or empty file gives
// the empty text.
std::string LoadBodyText();
// The same from the file at `path`.
std::string LoadBodyTextFrom(const std::string& path);
