// notice's own reader of a settings file, by the profile functions' rules.
#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

bool GbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

std::optional<std::string> Value(const std::string& text, const char* section, const char* key) {
    return settings::ProfileValue(text, section, key, GbkLeadByte);
}

TEST(ProfileText, FindsValuesAsTheProfileFunctionsDo) {
    const std::string file =
        "; 公告的设置\r\n"
        "[主配置]\r\n"
        "  存在时间  =  3  \r\n"
        "背景透明度=200\r\n"
        "存在时间=9\r\n"                  // a duplicate key: the first wins
        "程序标题=\"引号里的标题\"\r\n"
        "链接显示='单引号'\r\n"
        "链接地址=\"只有一边\r\n"
        "显示链接\r\n"                   // no "=": no value
        "正文路径=\r\n"
        "[ 标题矩形 ]\n"                  // blanks inside the brackets, a bare LF
        "Left=10\r"                       // a bare CR ends a line too
        "[主配置]\r\n"                    // a second section of the name is never looked in
        "显示时间=5\r\n"
        "[未完的节\r\n"                   // no "]": no section header
        "宽度=7\r\n";
    const struct {
        const char* Section;
        const char* Key;
        std::optional<std::string> Value;
    } cases[] = {
        {"主配置", "存在时间", "3"},
        {"主配置", "背景透明度", "200"},
        {" 主配置 ", " 存在时间 ", "3"},
        {"主配置", "程序标题", "引号里的标题"},
        {"主配置", "链接显示", "单引号"},
        {"主配置", "链接地址", "\"只有一边"},
        {"主配置", "显示链接", std::nullopt},
        {"主配置", "正文路径", ""},
        {"主配置", "显示时间", std::nullopt},
        {"标题矩形", "left", "10"},
        {"标题矩形", "LEFT", "10"},
        {"未完的节", "宽度", std::nullopt},
        {"标题矩形", "宽度", std::nullopt},
        {"主配置", "; 公告的设置", std::nullopt},
        {"没有的节", "存在时间", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(file, c.Section, c.Key), c.Value) << c.Section << " " << c.Key;
    }
}

TEST(ProfileText, LongValuesAreCutOnACharacterBoundary) {
    const std::string ascii(20000, 'a');
    EXPECT_EQ(Value("[s]\nk=" + ascii + "\n", "s", "k")->size(), settings::LongestProfileValue);
    // 10239 is odd: the last double-byte character that fits ends at 10238.
    std::string chinese;
    while (chinese.size() < 20000) chinese += "中";
    EXPECT_EQ(Value("[s]\nk=" + chinese + "\n", "s", "k")->size(), settings::LongestProfileValue - 1);
}

TEST(ProfileText, NamesCompareWithoutAsciiCaseOnly) {
    EXPECT_TRUE(settings::SameProfileName("Link", "lINK", GbkLeadByte));
    EXPECT_TRUE(settings::SameProfileName("主配置", "主配置", GbkLeadByte));
    EXPECT_FALSE(settings::SameProfileName("主配置", "主配", GbkLeadByte));
    // A trail byte that is a letter's code is no letter: 0x81 0x41 is not 0x81 0x61.
    EXPECT_FALSE(settings::SameProfileName("\x81\x41", "\x81\x61", GbkLeadByte));
    EXPECT_EQ(settings::ProfileDefault("宋体  "), "宋体");
}

}  // namespace
