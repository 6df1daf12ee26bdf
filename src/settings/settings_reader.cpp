#include "settings/settings_reader.h"

#include <windows.h>

#include <vector>

#include "settings/ansi_code_page.h"
#include "settings/ansi_path.h"
#include "settings/conversions.h"

namespace settings {
namespace {

// Long enough for every value an administrator means to write; longer ones
// are cut, never overrun.
constexpr DWORD SettingBufferSize = 10240;

// Windows reports a path that did not fit by filling the whole buffer; a cut
// path would name the wrong folder, so the buffer grows until it fits.
std::string ModuleFileName() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (length == 0) return std::string();
        if (length < size) return std::string(buffer.data(), length);
        if (size >= 32768) return std::string();
        buffer.resize(size * 2);
    }
}

}  // namespace

const std::string& ProgramDirectory() {
    // The program's file stays where it is while it runs, so its folder is
    // found once, at the first call (start-up's), not at every setting read.
    static const std::string directory = DirectoryOf(ModuleFileName(), IsAnsiLeadByte);
    return directory;
}

std::string SettingsFileIn(const std::string& programDirectory) { return programDirectory + "\\config.ini"; }

std::string ReadSetting(const char* section, const char* key, const char* defaultText) {
    return ReadSettingFrom(SettingsFileIn(ProgramDirectory()), section, key, defaultText);
}

std::string ReadSettingFrom(const std::string& file, const char* section, const char* key,
                            const char* defaultText) {
    std::vector<char> buffer(SettingBufferSize, '\0');
    const DWORD length =
        GetPrivateProfileStringA(section, key, defaultText, buffer.data(), SettingBufferSize, file.c_str());
    return std::string(buffer.data(), length < SettingBufferSize ? length : SettingBufferSize - 1);
}

FontSpec ReadFontSpec(const char* section, const char* defaultFace, const char* defaultSize,
                      std::string* sizeText) {
    return ReadFontSpecFrom(SettingsFileIn(ProgramDirectory()), section, defaultFace, defaultSize, sizeText);
}

FontSpec ReadFontSpecFrom(const std::string& file, const char* section, const char* defaultFace,
                          const char* defaultSize, std::string* sizeText) {
    FontSpec spec;
    spec.Face = ReadSettingFrom(file, section, FaceKey, defaultFace);
    const std::string size = ReadSettingFrom(file, section, SizeKey, defaultSize);
    spec.Size = TextToInt(size);
    if (sizeText) *sizeText = size;
    bool* const flags[] = {&spec.Bold, &spec.Italic, &spec.Strikeout, &spec.Underline};
    for (std::size_t i = 0; i < 4; ++i) *flags[i] = IsYes(ReadSettingFrom(file, section, FlagKeys[i], FlagDefault));
    return spec;
}

std::string ReadBodyFilePath() {
    return BodyFilePath(ReadSetting("主配置", "正文路径", ""), ProgramDirectory());
}

}  // namespace settings
