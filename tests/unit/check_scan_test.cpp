// What notice-check reads from a config.ini's bytes: where each name is,
// which encoding the file is in, and which known name a misspelt one meant.
#include <gtest/gtest.h>

#include "check/ini_scan.h"
#include "check/nearest_name.h"

namespace {

using check::Encoding;

TEST(ScanIni, FindsNamesAsTheProfileReaderDoes) {
    const std::string ini =
        "key=before any section\r\n"
        "; [注释]\r\n"
        "[ 主配置 ]\r\n"
        "\t存在时间 \t= 3\r\n"
        "no equals sign\r\n"
        "\r\n"
        "存在时间=4\r\n"
        "[标题矩形]\n"
        "左边=10";
    const auto lines = check::ScanIni(ini);
    EXPECT_EQ(check::LineOf(lines, "主配置", ""), 3);
    EXPECT_EQ(check::LineOf(lines, "主配置", "存在时间"), 4);  // the first of two
    EXPECT_EQ(check::LineOf(lines, "标题矩形", "左边"), 9);
    EXPECT_EQ(check::LineOf(lines, "", "key"), 0);
    EXPECT_EQ(check::LineOf(lines, "注释", ""), 0);
    EXPECT_EQ(check::LineOf(lines, "主配置", "no equals sign"), 0);
}

TEST(DetectEncoding, TellsGbkFromUnicode) {
    struct Case {
        const char* Name;
        std::string Bytes;
        Encoding Expected;
    };
    const Case cases[] = {
        {"ascii", "[a]\r\nb=1\r\n", Encoding::Ansi},
        {"gbk", "[主配置]\r\n存在时间=3\r\n", Encoding::Ansi},
        {"empty", "", Encoding::Ansi},
        {"utf-8", "[\xE4\xB8\xBB]\r\n", Encoding::Utf8},
        {"utf-8 cut short at the end", "[a]\xE4\xB8", Encoding::Ansi},
        {"utf-8 with bom", "\xEF\xBB\xBF[a]", Encoding::Utf8WithBom},
        {"utf-16 little-endian", std::string("\xFF\xFE[\0", 4), Encoding::Utf16},
        {"utf-16 big-endian", std::string("\xFE\xFF\0[", 4), Encoding::Utf16},
        // GBK that happens to be well-formed UTF-8: two-byte sequences only.
        {"gbk 联通, C1 is no UTF-8 lead byte", "联通", Encoding::Ansi},
        {"gbk 中文 (D6 D0 CE C4), two two-byte sequences", "中文", Encoding::Ansi},
        {"utf-8 of two-byte characters only", "caf\xC3\xA9", Encoding::Ansi},
        {"utf-8 of a three-byte character among two-byte ones", "\xC3\xA9\xE4\xB8\xBB", Encoding::Utf8},
        {"utf-8 of a four-byte character", "\xF0\x9F\x98\x80", Encoding::Utf8},
        {"an overlong sequence", "\xE0\x80\xAF\xE4\xB8\xBB", Encoding::Ansi},
        {"a surrogate", "\xED\xA0\x80\xE4\xB8\xBB", Encoding::Ansi},
        {"past U+10FFFF", "\xF5\x80\x80\x80\xE4\xB8\xBB", Encoding::Ansi},
        {"a mark and nothing else", "\xEF\xBB\xBF", Encoding::Utf8WithBom},
    };
    for (const Case& c : cases) EXPECT_EQ(check::DetectEncoding(c.Bytes), c.Expected) << c.Name;
    EXPECT_EQ(check::FirstNonAsciiLine("; a\r\n[b]\r\n\xE4\xB8\xBB=1\r\n"), 3);
}

TEST(NearestName, CountsWholeGbkCharacters) {
    EXPECT_EQ(check::GbkEditDistance("存在时问", "存在时间"), 1u);
    EXPECT_EQ(check::GbkEditDistance("存在时间", "存在时间"), 0u);
    EXPECT_EQ(check::GbkEditDistance("时间", "存在时间"), 2u);
    EXPECT_EQ(check::GbkEditDistance("a时", "时"), 1u);
    // 表 is B1 ED, 时 is CA B1: one character apart, though two bytes.
    EXPECT_EQ(check::GbkEditDistance("表", "时"), 1u);
    const std::vector<const char*> keys = {"左边", "顶边", "宽度", "高度", "边框类型"};
    EXPECT_STREQ(check::NearestName("边框类形", keys), "边框类型");
    EXPECT_STREQ(check::NearestName("高", keys), "高度");
    EXPECT_EQ(check::NearestName("x", {}), nullptr);
}

}  // namespace
