#include "settings/settings_reader.h"

#include <windows.h>

#include <new>
#include <vector>

#include "settings/ansi_code_page.h"
#include "settings/ansi_path.h"
#include "settings/conversions.h"
#include "settings/profile_text.h"
#include "settings/text_encoding.h"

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

// A settings file larger than this is no administrator's: it goes to the
// profile functions as it is, not into memory.
constexpr DWORD LargestOwnRead = 4 * 1024 * 1024;

// The bytes of the settings file, up to LargestOwnRead; false when it cannot
// be opened or is larger.
bool SettingsFileBytes(const std::string& file, std::string& bytes) {
    const HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool read = GetFileSizeEx(handle, &size) && size.QuadPart <= LargestOwnRead;
    if (read) {
        // No memory for 4 MB counts as a file left to the profile functions.
        try {
            bytes.resize(static_cast<std::size_t>(size.QuadPart));
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    if (read) {
        DWORD got = 0;
        read = bytes.empty() || ReadFile(handle, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
        bytes.resize(read ? got : 0);
    }
    CloseHandle(handle);
    return read;
}

// The settings file's text in the ANSI code page when it is saved as UTF-8.
bool Utf8SettingsText(const std::string& file, std::string& text) {
    std::string bytes;
    if (!SettingsFileBytes(file, bytes)) return false;
    if (!IsUtf8(DetectEncoding(bytes))) return false;
    text = AnsiFromUtf8(WithoutUtf8Mark(bytes));
    return true;
}

}  // namespace

OwnReading OwnReadingOf(const std::string& file) {
    std::string bytes;
    if (!SettingsFileBytes(file, bytes)) return {};
    const TextEncoding encoding = DetectEncoding(bytes);
    return {IsUtf8(encoding), encoding == TextEncoding::Utf8WithBom};
}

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
    std::string text;
    if (Utf8SettingsText(file, text)) {
        return ProfileValue(text, section, key, IsAnsiLeadByte).value_or(ProfileDefault(defaultText));
    }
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
