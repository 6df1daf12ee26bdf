// notice-check [FOLDER]: what notice will show from the files in FOLDER (by
// default the folder notice-check is in, beside notice.exe), and every
// setting that silently falls back. Writes nothing. Exit status: 0 nothing
// falls back, 1 something does, 2 the command line or the folder is wrong.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "check/body_check.h"
#include "check/ini_scan.h"
#include "check/names_check.h"
#include "check/report.h"
#include "check/settings_check.h"
#include "check/shown_check.h"
#include "content/body_text.h"
#include "settings/ansi_path.h"
#include "settings/settings_reader.h"

namespace {

constexpr int NothingFallsBack = 0;
constexpr int SomethingFallsBack = 1;
constexpr int CannotCheck = 2;

constexpr char Usage[] =
    "用法: notice-check [文件夹]\n"
    "  检查文件夹(默认为 notice-check 所在的文件夹)中的 config.ini 和正文文件,\n"
    "  列出 notice 将使用的每一项设置及其来源, 以及每一处被悄悄忽略或替换的设置。\n"
    "Usage: notice-check [FOLDER]\n"
    "  Checks config.ini and the body file in FOLDER (by default the folder notice-check is in):\n"
    "  every setting notice will use and where it comes from, and every setting that silently falls back.\n"
    "  Exit status: 0 nothing falls back, 1 something does, 2 the folder could not be checked.\n";

void Print(const std::string& text, FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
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
    if (!check::UnicodeEncodingOf(config)) lines = check::ScanIni(config);
    check::CheckNames(lines, report);
    const bool readerFoundSettings = check::CheckSettings(folder, lines, report);
    check::ReportUnicodeFile(config, readerFoundSettings, report);
    check::CheckBodyFile(folder, report);
    check::CheckWhatShows(folder, lines, report);
    Print(check::Printed(folder, report), stdout);
    return report.Fallbacks.empty() ? NothingFallsBack : SomethingFallsBack;
}
