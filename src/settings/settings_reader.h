// Reading config.ini beside the program through Windows' own profile reader.
// Every value is looked up afresh: an administrator's edit counts from the
// next read on.
#pragma once

#include <string>

#include "settings/font_spec.h"

namespace settings {

// The folder of the running program, without a trailing backslash ("C:" for
// a program in the root of drive C, empty for a path without a backslash).
// Found at the first call and kept.
const std::string& ProgramDirectory();

// The value of [section] key in config.ini, or defaultText when the file,
// the section or the key is missing. A key with nothing after "=" gives the
// empty text. Values are cut to 10239 bytes.
std::string ReadSetting(const char* section, const char* key, const char* defaultText);

// The same from the settings file at `file` (a checker looking at another
// program folder reads it through the very same profile reader).
// A file saved as UTF-8 (with a byte-order mark, or without one by the rule
// of settings/text_encoding.h) is read by notice's own reader, which follows
// the profile functions' rules (settings/profile_text.h) on the text
// converted to the ANSI code page: the profile functions would take its
// bytes as ANSI, and Windows finds none of the Chinese names in them. Any
// other file goes to GetPrivateProfileStringA as it is.
std::string ReadSettingFrom(const std::string& file, const char* section, const char* key,
                            const char* defaultText);

// Whether the settings file at `file` is read by notice's own reader (it is
// saved as UTF-8), and whether it carries a byte-order mark.
struct OwnReading {
    bool Own = false;
    bool Marked = false;
};
OwnReading OwnReadingOf(const std::string& file);

// config.ini in the given program folder.
std::string SettingsFileIn(const std::string& programDirectory);

// A label's font from one font section: 字体, 大小, 加粗, 倾斜, 删除线, 下划线.
// `sizeText`, if given, receives the text the size was read from, for a
// caller that says when it was no number.
FontSpec ReadFontSpec(const char* section, const char* defaultFace, const char* defaultSize,
                      std::string* sizeText = nullptr);
FontSpec ReadFontSpecFrom(const std::string& file, const char* section, const char* defaultFace,
                          const char* defaultSize, std::string* sizeText = nullptr);

// The body-text file named by [主配置] 正文路径, or notice.txt beside the program.
std::string ReadBodyFilePath();

}  // namespace settings
