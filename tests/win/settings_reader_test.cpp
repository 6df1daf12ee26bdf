// config.ini read through Windows' own profile reader, from a copy of this
// test program placed in a fresh program folder. Each read runs in a child
// process, so every read sees the file as just written.
#include "settings/settings_reader.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "child_process.h"
#include "settings/conversions.h"

namespace {

using testsupport::FromHex;
using testsupport::ToHex;

// --- child side -----------------------------------------------------------

int RunAsChild(int argc, char** argv) {
    const std::string mode = argv[1];
    if (mode == "--read") {
        for (int i = 2; i + 2 < argc; i += 3) {
            std::printf("%s\n", ToHex(settings::ReadSetting(argv[i], argv[i + 1], argv[i + 2])).c_str());
        }
    } else if (mode == "--program-directory") {
        std::printf("%s\n", ToHex(settings::ProgramDirectory()).c_str());
    } else if (mode == "--body-path") {
        std::printf("%s\n", ToHex(settings::ReadBodyFilePath()).c_str());
    } else if (mode == "--font" && argc == 5) {
        const settings::FontSpec spec = settings::ReadFontSpec(argv[2], argv[3], argv[4]);
        std::printf("%d %d %d %d %d %d %s\n", spec.Angle, spec.Bold, spec.Italic, spec.Strikeout, spec.Underline,
                    spec.Size, ToHex(spec.Face).c_str());
    } else {
        return 2;
    }
    return 0;
}

// --- parent side ----------------------------------------------------------

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& nameTail = "-程序", const std::string& programName = "reader.exe")
        : folder_(testsupport::MakeTemporaryFolder(nameTail)), program_(folder_ + "\\" + programName) {
        if (!CopyFileA(testsupport::OwnPath().c_str(), program_.c_str(), FALSE)) {
            throw std::runtime_error("cannot copy the test program to " + program_);
        }
    }
    ~ProgramFolder() { testsupport::RemoveFolder(folder_); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& Folder() const { return folder_; }
    void WriteConfig(const std::string& bytes) const { testsupport::WriteFile(folder_ + "\\config.ini", bytes); }

    std::vector<std::string> Lines(const std::vector<std::string>& arguments) const {
        const testsupport::ChildResult result = testsupport::RunChild(program_, arguments);
        EXPECT_EQ(result.ExitCode, 0u);
        std::vector<std::string> lines;
        std::istringstream stream(result.Output);
        for (std::string line; std::getline(stream, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    std::string Read(const std::string& section, const std::string& key, const std::string& defaultText) const {
        const std::vector<std::string> lines = Lines({"--read", section, key, defaultText});
        return lines.size() == 1 ? FromHex(lines[0]) : "<no answer>";
    }

private:
    std::string folder_;
    std::string program_;
};

// The ANSI code page the runner was asked for: 936 (GBK), unless a ctest
// entry names another in NOTICE_TEST_CODEPAGE (tools/wine-run.sh --codepage).
UINT ExpectedCodePage() {
    const char* named = std::getenv("NOTICE_TEST_CODEPAGE");
    return named ? static_cast<UINT>(std::strtoul(named, nullptr, 10)) : 936u;
}

TEST(SettingsEnvironment, AnsiCodePageIsTheOneAskedFor) { EXPECT_EQ(GetACP(), ExpectedCodePage()); }

struct ReadCase {
    const char* Name;
    const char* Config;  // nullptr: no config.ini at all
    const char* Section;
    const char* Key;
    const char* Default;
    const char* Expected;
};

class ReadSettingCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettingCases, ReadsValueOrDefault) {
    const ReadCase& c = GetParam();
    ProgramFolder program;
    if (c.Config) program.WriteConfig(c.Config);
    EXPECT_EQ(ToHex(program.Read(c.Section, c.Key, c.Default)), ToHex(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    ReadSetting, ReadSettingCases,
    ::testing::Values(
        ReadCase{"MissingFile", nullptr, "主配置", "存在时间", "6", "6"},
        ReadCase{"MissingSection", "[标题矩形]\r\n左边=10\r\n", "主配置", "存在时间", "6", "6"},
        ReadCase{"MissingKey", "[主配置]\r\n背景透明度=100\r\n", "主配置", "存在时间", "6", "6"},
        ReadCase{"PresentValue", "[主配置]\r\n存在时间=12\r\n", "主配置", "存在时间", "6", "12"},
        ReadCase{"EmptyValueIsEmptyNotDefault", "[主配置]\r\n存在时间=\r\n", "主配置", "存在时间", "6", ""},
        ReadCase{"BlanksAroundKeyAndValue", "[主配置]\r\n   存在时间   =   12 34  \r\n", "主配置", "存在时间", "6",
                 "12 34"},
        ReadCase{"YesWithBlanksReadsAsYes", "[主配置]\r\n显示链接 =  是   \r\n", "主配置", "显示链接", "否", "是"},
        ReadCase{"ChineseValue", "[主配置]\r\n程序标题=重要通知\r\n", "主配置", "程序标题", "公告", "重要通知"},
        ReadCase{"OtherSectionSameKey", "[标题矩形]\r\n左边=1\r\n[正文矩形]\r\n左边=2\r\n", "正文矩形", "左边", "52",
                 "2"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

TEST(ReadSetting, LongValueIsCutTo10239Bytes) {
    ProgramFolder program;
    const std::string value(20000, 'x');
    program.WriteConfig("[主配置]\r\n程序标题=" + value + "\r\n");
    EXPECT_EQ(program.Read("主配置", "程序标题", "公告"), std::string(10239, 'x'));
}

// config.ini as each editor may save it, and the values notice takes: a
// file saved as UTF-8 gives its GBK twin's (notice's own reader; the profile
// functions find none of the Chinese names in it, and Wine's would read one
// with a byte-order mark itself, so the case without one tells the readers
// apart).
TEST(ReadSetting, EachEncodingGivesTheValuesOfItsGbkTwin) {
    const std::string utf8 =
        u8"; 公告的设置\r\n[主配置]\r\n存在时间=1\r\n存在时间=9\r\n背景透明度 = 10 \r\n"
        u8"程序标题=\"通知\"\r\n显示链接=是\r\n";
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<std::string> defaults = {"6", "220", "公告", "否"};
    const std::vector<std::string> written = {"1", "10", "通知", "是"};
    const struct {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Values;
    } cases[] = {
        {"gbk", "; 公告的设置\r\n[主配置]\r\n存在时间=1\r\n存在时间=9\r\n背景透明度 = 10 \r\n"
                "程序标题=\"通知\"\r\n显示链接=是\r\n",
         written},
        {"utf-8 with a mark", mark + utf8, written},
        {"utf-8 without a mark", utf8, written},
        {"utf-8, a character gbk lacks", u8"[主配置]\r\n程序标题=通知\u0E01\r\n",
         {"6", "220", "通知?", "否"}},
        {"a mark and nothing else", mark, defaults},
        // Cut inside a character, with no mark: not UTF-8, so the profile
        // functions read it, and find none of the names.
        {"utf-8 cut inside a character", std::string(u8"[主配置]\r\n存在时间=1\r\n") + "\xE4\xB8", defaults},
    };
    for (const auto& c : cases) {
        ProgramFolder program;
        program.WriteConfig(c.Bytes);
        const std::vector<std::string> lines = program.Lines({"--read", "主配置", "存在时间", "6", "主配置",
                                                              "背景透明度", "220", "主配置", "程序标题", "公告",
                                                              "主配置", "显示链接", "否"});
        ASSERT_EQ(lines.size(), 4u) << c.Name;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(FromHex(lines[i]), c.Values[i]) << c.Name << " value " << i;
    }
}

TEST(ReadSetting, FileIsReadAfreshForEveryValue) {
    ProgramFolder program;
    program.WriteConfig("[主配置]\r\n存在时间=1\r\n");
    EXPECT_EQ(program.Read("主配置", "存在时间", "6"), "1");
    program.WriteConfig("[主配置]\r\n存在时间=2\r\n");
    EXPECT_EQ(program.Read("主配置", "存在时间", "6"), "2");
}

TEST(ProgramDirectory, GbkNamesWithBackslashTrailByte) {
    // "淺" is 9C 5C: a byte-wise search would take its second byte for a
    // backslash and cut "...淺.exe" after 9C.
    ProgramFolder program("-公告淺", "通知淺.exe");
    const std::vector<std::string> lines = program.Lines({"--program-directory"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ToHex(FromHex(lines[0])), ToHex(program.Folder()));
}

TEST(ProgramDirectory, ConfigIsFoundInFolderWithBackslashTrailByte) {
    ProgramFolder program("-淺");
    program.WriteConfig("[主配置]\r\n程序标题=找到了\r\n");
    EXPECT_EQ(program.Read("主配置", "程序标题", "公告"), "找到了");
}

// Program folders whose names hold bytes of 0x80 and above that are not the
// first byte of a double-byte character in their code page, or whose second
// byte is 0x5C. Each code page's cases run in a ctest entry of their own,
// under that code page.
struct CodePageFolderCase {
    const char* Name;
    UINT CodePage;
    const char* FolderTail;
    const char* ProgramName;
};

const CodePageFolderCase CodePageFolderCases[] = {
    {"Gbk_EuroSign", 936, "-\x80", "reader.exe"},                              // one byte in GBK
    {"Western_AccentedLetter", 1252, "-Caf\xE9", "reader.exe"},                // é
    {"Western_AccentedProgramName", 1252, "-\xE9\xE8", "\xE9t\xE9.exe"},        // éè, été
    {"ShiftJis_HalfWidthKatakana", 932, "-\xB1\xB2\xB3", "reader.exe"},        // ｱｲｳ
    {"ShiftJis_TrailByteBackslash", 932, "-\x95\x5C\xB1", "\x95\x5C.exe"},      // 表ｱ, 表
    {"Big5_TrailByteBackslash", 950, "-\xB3\x5C", "\xB3\x5C.exe"},              // 許, 許
    {"Big5_80StandsAlone", 950, "-\x80", "reader.exe"},
};

std::vector<CodePageFolderCase> CasesOfExpectedCodePage() {
    std::vector<CodePageFolderCase> cases;
    for (const CodePageFolderCase& c : CodePageFolderCases) {
        if (c.CodePage == ExpectedCodePage()) cases.push_back(c);
    }
    return cases;
}

class FolderNamedInCodePage : public ::testing::TestWithParam<CodePageFolderCase> {};

TEST_P(FolderNamedInCodePage, ProgramDirectoryAndItsConfigAreFound) {
    const CodePageFolderCase& c = GetParam();
    ASSERT_EQ(GetACP(), c.CodePage);
    ProgramFolder program(c.FolderTail, c.ProgramName);
    program.WriteConfig("[Test]\r\nValue=found\r\n");
    const std::vector<std::string> lines = program.Lines({"--program-directory"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ToHex(FromHex(lines[0])), ToHex(program.Folder()));
    EXPECT_EQ(program.Read("Test", "Value", "missing"), "found");
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, FolderNamedInCodePage, ::testing::ValuesIn(CasesOfExpectedCodePage()),
    [](const ::testing::TestParamInfo<CodePageFolderCase>& info) { return std::string(info.param.Name); });

TEST(ReadFontSpec, ReadsEveryFieldWithItsDefault) {
    ProgramFolder program;
    program.WriteConfig("[标题字体]\r\n字体=黑体\r\n大小=１２.5\r\n加粗=是\r\n倾斜=否\r\n删除线=是\r\n下划线=yes\r\n");
    const std::vector<std::string> set = program.Lines({"--font", "标题字体", "楷体_GB2312", "28"});
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0], "0 1 0 1 0 12 " + ToHex("黑体"));

    const std::vector<std::string> defaults = program.Lines({"--font", "正文字体", "宋体", "12"});
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0], "0 0 0 0 0 12 " + ToHex("宋体"));
}

TEST(ReadFontSpec, EmptyFaceStaysEmpty) {
    ProgramFolder program;
    program.WriteConfig("[链接字体]\r\n字体=\r\n大小=\r\n");
    const std::vector<std::string> lines = program.Lines({"--font", "链接字体", "宋体", "10"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "0 0 0 0 0 0 ");
}

TEST(BodyFilePath, EmptySettingMeansNoticeTxtInProgramFolder) {
    ProgramFolder program;
    const std::vector<std::string> absent = program.Lines({"--body-path"});
    ASSERT_EQ(absent.size(), 1u);
    EXPECT_EQ(FromHex(absent[0]), program.Folder() + "\\notice.txt");

    program.WriteConfig("[主配置]\r\n正文路径=正文.txt\r\n");
    const std::vector<std::string> named = program.Lines({"--body-path"});
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(FromHex(named[0]), "正文.txt");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && argv[1][0] == '-' && argv[1][1] == '-' && std::string(argv[1]).rfind("--gtest", 0) != 0) {
        return RunAsChild(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
