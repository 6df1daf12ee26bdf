// Cutting ANSI paths at backslashes without cutting a double-byte character
// in half, for each code page's idea of a lead byte.
#include "settings/ansi_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using settings::BodyFilePath;
using settings::CurrentDirectoryFor;
using settings::DirectoryOf;
using settings::FindLastBackslash;
using settings::LeadByteTest;

// The lead bytes of the code pages the program meets, as Windows has them.
bool Gbk936(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool ShiftJis932(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool Big5950(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool Western1252(unsigned char) { return false; }

struct DirectoryCase {
    const char* Name;
    LeadByteTest IsLeadByte;
    const char* Path;
    const char* Directory;
};

class DirectoryOfCases : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoryOfCases, CutsAtLastRealBackslash) {
    const DirectoryCase& c = GetParam();
    EXPECT_EQ(DirectoryOf(c.Path, c.IsLeadByte), c.Directory);
}

// "淺" is 9C 5C in GBK, "表" 95 5C in Shift-JIS and "許" B3 5C in Big5: each
// one's second byte is the backslash's code.
INSTANTIATE_TEST_SUITE_P(AnsiPath, DirectoryOfCases, ::testing::Values(
    DirectoryCase{"Gbk_Folders", Gbk936, "C:\\Tools\\Notice\\notice.exe", "C:\\Tools\\Notice"},
    DirectoryCase{"Gbk_DriveRoot", Gbk936, "C:\\notice.exe", "C:"},
    DirectoryCase{"Gbk_NoBackslash", Gbk936, "notice.exe", ""},
    DirectoryCase{"Gbk_Empty", Gbk936, "", ""},
    DirectoryCase{"Gbk_TrailByteBackslash", Gbk936, "C:\\公告淺\\notice.exe", "C:\\公告淺"},
    DirectoryCase{"Gbk_TrailByteBackslashLast", Gbk936, "C:\\公告淺", "C:"},
    DirectoryCase{"Gbk_TrailByteBackslashOnly", Gbk936, "淺notice.exe", ""},
    DirectoryCase{"Gbk_Unc", Gbk936, "\\\\server\\share\\n.exe", "\\\\server\\share"},
    DirectoryCase{"Gbk_LoneLeadByteAtEnd", Gbk936, "C:\\dir\\\xB9", "C:\\dir"},
    DirectoryCase{"Gbk_EuroSignStandsAlone", Gbk936, "C:\\\x80\\notice.exe", "C:\\\x80"},
    DirectoryCase{"Gbk_FFStandsAlone", Gbk936, "C:\\a\xFF\\notice.exe", "C:\\a\xFF"},
    DirectoryCase{"Western_AccentedLetter", Western1252, "C:\\Caf\xE9\\notice.exe", "C:\\Caf\xE9"},
    DirectoryCase{"Western_EveryHighByteStandsAlone", Western1252, "C:\\\x80\xFF\\\xE9\\n.exe", "C:\\\x80\xFF\\\xE9"},
    DirectoryCase{"Western_DriveRoot", Western1252, "C:\\n.exe", "C:"},
    DirectoryCase{"ShiftJis_HalfWidthKatakana", ShiftJis932, "C:\\\xB1\xB2\\notice.exe", "C:\\\xB1\xB2"},
    DirectoryCase{"ShiftJis_LastHalfWidthKatakana", ShiftJis932, "C:\\\xDF\\n.exe", "C:\\\xDF"},
    DirectoryCase{"ShiftJis_TrailByteBackslash", ShiftJis932, "C:\\\x95\x5C\\notice.exe", "C:\\\x95\x5C"},
    DirectoryCase{"ShiftJis_UpperLeadRange", ShiftJis932, "C:\\\xE0\x5C\\\xB1\\n.exe", "C:\\\xE0\x5C\\\xB1"},
    DirectoryCase{"Big5_TrailByteBackslash", Big5950, "C:\\\xB3\x5C\\notice.exe", "C:\\\xB3\x5C"},
    DirectoryCase{"Big5_80StandsAlone", Big5950, "C:\\\x80\\n.exe", "C:\\\x80"}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.Name); });

TEST(AnsiPath, NoBackslashIsNpos) {
    EXPECT_EQ(FindLastBackslash("淺淺", Gbk936), std::string_view::npos);
    EXPECT_EQ(FindLastBackslash("a\\淺", Gbk936), 1u);
    // The same bytes read as code page 1252 hold two backslashes.
    EXPECT_EQ(FindLastBackslash("a\\淺", Western1252), 3u);
}

TEST(AnsiPath, BareDriveIsEnteredAtItsRoot) {
    EXPECT_EQ(CurrentDirectoryFor("C:"), "C:\\");
    EXPECT_EQ(CurrentDirectoryFor("x:"), "x:\\");
    EXPECT_EQ(CurrentDirectoryFor("C:\\Notice"), "C:\\Notice");
    EXPECT_EQ(CurrentDirectoryFor("\\\\server\\share"), "\\\\server\\share");
    EXPECT_EQ(CurrentDirectoryFor(""), "");
}

TEST(AnsiPath, EmptyBodySettingMeansNoticeTxtBesideTheProgram) {
    EXPECT_EQ(BodyFilePath("", "C:\\Notice"), "C:\\Notice\\notice.txt");
    EXPECT_EQ(BodyFilePath("", "C:"), "C:\\notice.txt");
    EXPECT_EQ(BodyFilePath("news.txt", "C:\\Notice"), "news.txt");
    EXPECT_EQ(BodyFilePath("D:\\公告\\正文.txt", "C:\\Notice"), "D:\\公告\\正文.txt");
}

}  // namespace
