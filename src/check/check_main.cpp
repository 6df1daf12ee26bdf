// notice-check [FOLDER]: what notice will show from the files in FOLDER (by
// default the folder notice-check is in, beside notice.exe), and every
// setting that silently falls back. Writes nothing, except with
// --preview FILE: the announcement as a picture, from notice-check's own
// folder. Exit status: 0 nothing falls back, 1 something does, 2 the
// command line or the folder is wrong, or the preview cannot be written.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "check/body_check.h"
#include "check/console_text.h"
#include "check/ini_scan.h"
#include "check/names_check.h"
#include "check/preview.h"
#include "check/report.h"
#include "check/settings_check.h"
#include "check/shown_check.h"
#include "content/body_text.h"
#include "notice_version.h"
#include "settings/ansi_code_page.h"
#include "settings/ansi_path.h"
#include "settings/settings_reader.h"

namespace {

constexpr int NothingFallsBack = 0;
constexpr int SomethingFallsBack = 1;
constexpr int CannotCheck = 2;

constexpr char Usage[] =
    "用法: notice-check [文件夹]\n"
    "      notice-check --preview 图片.png\n"
    "      notice-check --version\n"
    "  检查文件夹(默认为 notice-check 所在的文件夹)中的 config.ini 和正文文件,\n"
    "  列出 notice 将使用的每一项设置及其来源, 以及每一处被悄悄忽略或替换的设置。\n"
    "  --preview: 另将公告画成带透明度的 PNG 图片, 与 notice 显示的完全相同, 不显示任何窗口;\n"
    "  只预览 notice-check 所在的文件夹, 请把它放在 notice.exe 旁边。\n"
    "  --version: 显示 notice 的版本号。\n"
    "Usage: notice-check [FOLDER]\n"
    "       notice-check --preview PICTURE.png\n"
    "       notice-check --version\n"
    "  Checks config.ini and the body file in FOLDER (by default the folder notice-check is in):\n"
    "  every setting notice will use and where it comes from, and every setting that silently falls back.\n"
    "  --preview also draws the announcement exactly as notice shows it into a PNG with alpha, without\n"
    "  showing a window; it previews the folder notice-check is in, so put it beside notice.exe.\n"
    "  --version prints notice's version.\n"
    "  Exit status: 0 nothing falls back, 1 something does, 2 the folder could not be checked\n"
    "  or the preview could not be written.\n";

void Print(const std::string& text, FILE* stream) { check::WriteShown(text, stream); }

std::string FullPathOf(const char* path) {
    char full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameA(path, sizeof(full), full, nullptr);
    return length > 0 && length < sizeof(full) ? std::string(full, length) : std::string(path);
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "/?") == 0)) {
        Print(Usage, stdout);
        return NothingFallsBack;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        Print("notice-check " NOTICE_VERSION_TEXT "\n", stdout);
        return NothingFallsBack;
    }
    // The preview is drawn by the program's own code, which reads the
    // settings beside the running program: notice-check's own folder.
    std::string preview;
    if (argc >= 2 && std::strcmp(argv[1], "--preview") == 0) {
        if (argc != 3 || argv[2][0] == '\0') {
            Print(Usage, stderr);
            return CannotCheck;
        }
        preview = FullPathOf(argv[2]);  // before the current folder changes
        argc = 1;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        Print(Usage, stderr);
        return CannotCheck;
    }
    std::string folder = argc == 2 ? argv[1] : settings::ProgramDirectory();
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':') {
        folder.pop_back();
    }
    if (!IsFolder(settings::CurrentDirectoryFor(folder))) {
        Print("notice-check: no such folder: " + folder + "\n", stderr);
        return CannotCheck;
    }
    // notice resolves a relative body path against its own folder.
    SetCurrentDirectoryA(settings::CurrentDirectoryFor(folder).c_str());

    check::Report report;
    const std::string config = ReadWholeFile(settings::SettingsFileIn(folder)).Bytes;
    std::vector<check::IniLine> lines;
    if (settings::IsUtf8(check::DetectEncoding(config))) {
        // notice reads the converted text: the same lines, its own names.
        lines = check::ScanIni(settings::AnsiFromUtf8(settings::WithoutUtf8Mark(config)));
    } else if (!check::UnicodeEncodingOf(config)) {
        lines = check::ScanIni(config);
    }
    check::CheckNames(lines, report);
    const bool readerFoundSettings = check::CheckSettings(folder, lines, report);
    check::ReportUnicodeFile(config, readerFoundSettings, report);
    check::CheckBodyFile(folder, report);
    check::CheckWhatShows(folder, lines, report);
    Print(check::Printed(folder, report), stdout);
    if (!preview.empty()) {
        if (!check::WritePreview(preview)) {
            Print("notice-check: cannot write the preview: " + preview + "\n", stderr);
            return CannotCheck;
        }
        Print("预览 / preview: " + preview + "\n", stdout);
    }
    return report.Fallbacks.empty() ? NothingFallsBack : SomethingFallsBack;
}
