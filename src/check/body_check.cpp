#include "check/body_check.h"

#include <algorithm>

#include "check/body_encoding_check.h"
#include "content/body_text.h"
#include "forms/setting_keys.h"
#include "settings/ansi_path.h"
#include "settings/settings_reader.h"

namespace check {

std::string BodyPathIn(const std::string& folder) {
    return settings::BodyFilePath(settings::ReadSettingFrom(settings::SettingsFileIn(folder), BodyPathKey.Section,
                                                            BodyPathKey.Key, BodyPathKey.Default),
                                  folder);
}

void CheckBodyFile(const std::string& folder, Report& report) {
    const std::string path = BodyPathIn(folder);
    const FileBytes read = ReadWholeFile(path);
    if (read.Failure) {
        AddFallback(report, path.c_str(), 0,
                    Format("cannot be read (%s; Windows error %lu): the body is empty. Put the file there, or "
                           "name it in [%s] %s.", read.Failure, read.LastError, BodyPathKey.Section, BodyPathKey.Key));
        return;
    }
    if (CheckBodyEncoding(path, read.Bytes, report)) return;
    const std::size_t zero = read.Bytes.find('\0');
    if (zero == std::string::npos) return;
    const int line = 1 + static_cast<int>(std::count(read.Bytes.begin(), read.Bytes.begin() + zero, '\n'));
    AddFallback(report, path.c_str(), line,
                Format("holds a zero byte (at byte %u): the body is cut there. Save the text as GBK (ANSI) "
                       "without zero bytes.", static_cast<unsigned>(zero)));
}

}  // namespace check
