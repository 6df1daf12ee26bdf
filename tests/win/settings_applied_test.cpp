// Every setting of config.ini reaches the real windows: a copy of this test
// program in a fresh folder, beside a config.ini and a notice.txt, reads the
// start-up settings, loads the backdrop through the program's own
// definitions and handlers (which loads the content window) and prints what
// the windows and their labels hold. Each case fails when one of its keys is
// ignored, read from the wrong section or under the wrong name, or when a
// default changes: every case compares every property, so a value that lands
// on the wrong label shows up too.
//
// Not here: [主配置] 链接地址 is read on each click on the link, which the
// end-to-end link scenarios cover with a browser stand-in.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program_values.h"
#include "app/startup_settings.h"
#include "backdrop/layered_image_painter.h"
#include "child_process.h"
#include "forms/default_web_address.h"
#include "forms/forms.h"
#include "toolkit/message_loop.h"
#include "toolkit/toolkit.h"

namespace {

using testsupport::FromHex;
using testsupport::ToHex;
using Properties = std::map<std::string, std::string>;

// --- child side -----------------------------------------------------------

// One line per property: a marker, the name, the value as hex (GBK texts
// cross the pipe unchanged; anything else the child may print is ignored).
void Print(const std::string& name, const std::string& value) {
    std::printf("= %s %s\n", name.c_str(), ToHex(value).c_str());
}

void Print(const std::string& name, long value) { Print(name, std::to_string(value)); }

std::string ColourText(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%06lX", static_cast<unsigned long>(colour));
    return text;
}

void PrintLabel(const std::string& prefix, const char* label) {
    Print(prefix + ".visible", toolkit::ControlVisible(ContentWindow, label) ? 1 : 0);
    Print(prefix + ".left", toolkit::ControlLeft(ContentWindow, label));
    Print(prefix + ".top", toolkit::ControlTop(ContentWindow, label));
    Print(prefix + ".width", toolkit::ControlWidth(ContentWindow, label));
    Print(prefix + ".height", toolkit::ControlHeight(ContentWindow, label));
    Print(prefix + ".border", toolkit::LabelBorderStyle(ContentWindow, label));
    Print(prefix + ".colour", ColourText(toolkit::LabelTextColour(ContentWindow, label)));
    LOGFONTA font{};
    if (toolkit::LabelFont(ContentWindow, label, &font)) {
        Print(prefix + ".face", font.lfFaceName);
        Print(prefix + ".font.height", font.lfHeight);
        Print(prefix + ".weight", font.lfWeight);
        Print(prefix + ".italic", font.lfItalic);
        Print(prefix + ".strikeout", font.lfStrikeOut);
        Print(prefix + ".underline", font.lfUnderline);
    } else {
        Print(prefix + ".font", "none");
    }
    Print(prefix + ".caption", toolkit::LabelCaption(ContentWindow, label));
}

int ShowAndReport() {
    Painter = new LayeredImagePainter();
    ReadStartupSettings();
    toolkit::LoadWindow(BackdropWindow);
    if (!toolkit::IsLoaded(BackdropWindow) || !toolkit::IsLoaded(ContentWindow)) return 3;

    Print("display", DisplaySeconds);
    Print("alpha", BackdropAlpha);
    Print("backdrop.caption", toolkit::WindowCaption(BackdropWindow));
    Print("timer", toolkit::TimerPeriod(ContentWindow, AutoCloseTimerName));
    PrintLabel("title", TitleLabelName);
    PrintLabel("body", BodyLabelName);
    PrintLabel("link", LinkLabelName);
    std::fflush(stdout);

    toolkit::RequestDestroy(BackdropWindow);
    toolkit::ProcessPendingMessages();
    delete Painter;
    return 0;
}

// --- parent side ----------------------------------------------------------

// The bodies the three places can give, each told apart from the others.
const char NoticeText[] = "默认位置的正文\r\n第二行 & more";
const char RelativeFileName[] = "其他正文.txt";
const char RelativeText[] = "按相对路径找到的正文";
const char AbsoluteFileName[] = "别处正文.txt";
const char AbsoluteText[] = "按绝对路径找到的正文";
// Stands in a config.ini for the folder that holds the absolute-path body.
const char ElsewhereMark[] = "<别处>";

struct AppliedCase {
    const char* Name;
    const char* Config;  // nullptr: no config.ini at all
    bool LinkShown;
    // What differs from the defaults. Texts as they are, colours as 0x00BBGGRR;
    // "<label>.points" stands for the font height of that many points.
    std::vector<std::pair<std::string, std::string>> Differences;
};

void PrintTo(const AppliedCase& c, std::ostream* out) { *out << c.Name; }

int ScreenPixelsPerInchY() {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

std::string FontHeight(const std::string& points) {
    return std::to_string(-MulDiv(std::stoi(points), ScreenPixelsPerInchY(), 72));
}

void AddLabel(Properties& p, const std::string& prefix, int left, int top, int width, int height, const char* face,
              int points, const std::string& caption, bool visible = true) {
    p[prefix + ".visible"] = visible ? "1" : "0";
    p[prefix + ".left"] = std::to_string(left);
    p[prefix + ".top"] = std::to_string(top);
    p[prefix + ".width"] = std::to_string(width);
    p[prefix + ".height"] = std::to_string(height);
    p[prefix + ".border"] = "0";
    p[prefix + ".colour"] = "0x000000";
    if (face) {
        p[prefix + ".face"] = face;
        p[prefix + ".font.height"] = FontHeight(std::to_string(points));
        p[prefix + ".weight"] = "0";
        p[prefix + ".italic"] = "0";
        p[prefix + ".strikeout"] = "0";
        p[prefix + ".underline"] = "0";
    } else {
        p[prefix + ".font"] = "none";
    }
    p[prefix + ".caption"] = caption;
}

// What the windows hold when config.ini says nothing; a hidden link label
// is exactly as the window's definition made it.
Properties Defaults(bool linkShown) {
    Properties p;
    p["display"] = "6";
    p["alpha"] = "220";
    p["backdrop.caption"] = "公告";
    p["timer"] = "1000";
    AddLabel(p, "title", 108, 91, 304, 56, "楷体_GB2312", 28, "公告");
    AddLabel(p, "body", 52, 184, 416, 390, "宋体", 12, NoticeText);
    AddLabel(p, "link", 52, 616, 220, 20, linkShown ? "宋体" : nullptr, 10, DefaultWebAddress, linkShown);
    return p;
}

Properties Expected(const AppliedCase& c) {
    Properties p = Defaults(c.LinkShown);
    for (const auto& [name, value] : c.Differences) {
        const std::string::size_type dot = name.find(".points");
        const std::string key = dot == std::string::npos ? name : name.substr(0, dot) + ".font.height";
        EXPECT_EQ(p.count(key), 1u) << "the table names an unknown property: " << name;
        p[key] = dot == std::string::npos ? value : FontHeight(value);
    }
    return p;
}

Properties Parse(const std::string& output) {
    Properties seen;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mark, name, hex;
        if (words >> mark >> name && mark == "=") {
            words >> hex;
            seen[name] = FromHex(hex);
        }
    }
    return seen;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::string::size_type at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

class AppliedSettings : public ::testing::TestWithParam<AppliedCase> {};

TEST_P(AppliedSettings, WindowsHoldWhatConfigIniSays) {
    const AppliedCase& c = GetParam();
    const std::string folder = testsupport::MakeTemporaryFolder("-设置");
    const std::string elsewhere = testsupport::MakeTemporaryFolder("-别处");
    const std::string program = folder + "\\notice-settings.exe";
    ASSERT_TRUE(CopyFileA(testsupport::OwnPath().c_str(), program.c_str(), FALSE));
    if (c.Config) testsupport::WriteFile(folder + "\\config.ini", Replace(c.Config, ElsewhereMark, elsewhere));
    testsupport::WriteFile(folder + "\\notice.txt", NoticeText);
    testsupport::WriteFile(folder + "\\" + RelativeFileName, RelativeText);
    testsupport::WriteFile(elsewhere + "\\" + AbsoluteFileName, AbsoluteText);

    // Started from its own folder, as the program makes it its current one.
    const testsupport::ChildResult result = testsupport::RunChild(program, {"--show"}, folder);
    testsupport::RemoveFolder(folder);
    testsupport::RemoveFolder(elsewhere);
    ASSERT_EQ(result.ExitCode, 0u) << result.Output;

    const Properties seen = Parse(result.Output);
    const Properties expected = Expected(c);
    for (const auto& [name, value] : expected) {
        const auto found = seen.find(name);
        if (found == seen.end()) {
            ADD_FAILURE() << name << " was not reported";
        } else {
            EXPECT_EQ(found->second, value) << name;
        }
    }
    for (const auto& [name, value] : seen) {
        EXPECT_EQ(expected.count(name), 1u) << "unexpected " << name << " = " << value;
    }
}

// Across the four cases that set everything, each label's font gets each of
// bold, italic, strikeout and underline alone once (so one flag standing in
// for another is seen), each rectangle section gets borders 7, 99 and -1
// (all none), and all three sections always differ from each other.
INSTANTIATE_TEST_SUITE_P(
    ConfigIni, AppliedSettings,
    ::testing::Values(
        AppliedCase{"NoConfigIniGivesEveryDefault", nullptr, false, {}},
        AppliedCase{"EveryKeyFirstValues",
                    "[主配置]\r\n存在时间=5\r\n背景透明度=100\r\n程序标题=重要通知\r\n显示链接=是\r\n"
                    "链接显示=更多信息\r\n"
                    "[标题矩形]\r\n左边=11\r\n顶边=12\r\n宽度=213\r\n高度=34\r\n边框类型=6\r\n"
                    "[正文矩形]\r\n左边=21\r\n顶边=222\r\n宽度=323\r\n高度=244\r\n边框类型=3\r\n"
                    "[链接矩形]\r\n左边=31\r\n顶边=632\r\n宽度=133\r\n高度=25\r\n边框类型=5\r\n"
                    "[标题字体]\r\n颜色=红色\r\n字体=黑体\r\n大小=20\r\n加粗=是\r\n"
                    "[正文字体]\r\n颜色=蓝色\r\n字体=仿宋_GB2312\r\n大小=16\r\n倾斜=是\r\n"
                    "[链接字体]\r\n颜色=绿色\r\n字体=隶书\r\n大小=11\r\n删除线=是\r\n",
                    true,
                    {{"display", "5"}, {"alpha", "100"}, {"backdrop.caption", "重要通知"},
                     {"title.caption", "重要通知"}, {"link.caption", "更多信息"},
                     {"title.left", "11"}, {"title.top", "12"}, {"title.width", "213"}, {"title.height", "34"},
                     {"title.border", "6"}, {"title.colour", "0x0000FF"}, {"title.face", "黑体"},
                     {"title.points", "20"}, {"title.weight", "700"},
                     {"body.left", "21"}, {"body.top", "222"}, {"body.width", "323"}, {"body.height", "244"},
                     {"body.border", "3"}, {"body.colour", "0xFF0000"}, {"body.face", "仿宋_GB2312"},
                     {"body.points", "16"}, {"body.italic", "1"},
                     {"link.left", "31"}, {"link.top", "632"}, {"link.width", "133"}, {"link.height", "25"},
                     {"link.border", "5"}, {"link.colour", "0x00FF00"}, {"link.face", "隶书"},
                     {"link.points", "11"}, {"link.strikeout", "1"}}},
        AppliedCase{"EveryKeySecondValues",
                    "[主配置]\r\n存在时间=0\r\n背景透明度=30\r\n程序标题=\r\n正文路径=其他正文.txt\r\n"
                    "显示链接=是\r\n链接显示=\r\n"
                    "[标题矩形]\r\n左边=-5\r\n顶边=0\r\n宽度=１２０\r\n高度=40\r\n边框类型=7\r\n"
                    "[正文矩形]\r\n左边=40\r\n顶边=150\r\n宽度=400\r\n高度=300\r\n边框类型=99\r\n"
                    "[链接矩形]\r\n左边=60\r\n顶边=600\r\n宽度=200\r\n高度=30\r\n边框类型=7\r\n"
                    "[标题字体]\r\n颜色=青色\r\n字体=幼圆\r\n大小=24\r\n倾斜=是\r\n"
                    "[正文字体]\r\n颜色=紫色\r\n字体=黑体\r\n大小=14\r\n删除线=是\r\n"
                    "[链接字体]\r\n颜色=灰色\r\n字体=楷体_GB2312\r\n大小=9\r\n下划线=是\r\n",
                    true,
                    {{"display", "0"}, {"timer", "0"}, {"alpha", "30"}, {"backdrop.caption", ""},
                     {"title.caption", ""}, {"body.caption", RelativeText}, {"link.caption", ""},
                     {"title.left", "-5"}, {"title.top", "0"}, {"title.width", "120"}, {"title.height", "40"},
                     {"title.colour", "0x80E000"}, {"title.face", "幼圆"}, {"title.points", "24"},
                     {"title.italic", "1"},
                     {"body.left", "40"}, {"body.top", "150"}, {"body.width", "400"}, {"body.height", "300"},
                     {"body.colour", "0xFF0090"}, {"body.face", "黑体"}, {"body.points", "14"},
                     {"body.strikeout", "1"},
                     {"link.left", "60"}, {"link.top", "600"}, {"link.width", "200"}, {"link.height", "30"},
                     {"link.colour", "0x808080"}, {"link.face", "楷体_GB2312"}, {"link.points", "9"},
                     {"link.underline", "1"}}},
        AppliedCase{"EveryKeyThirdValues",
                    "[主配置]\r\n存在时间=\r\n程序标题=通知\r\n正文路径=<别处>\\别处正文.txt\r\n显示链接=是\r\n"
                    "[标题矩形]\r\n左边=100\r\n顶边=80\r\n宽度=310\r\n高度=60\r\n边框类型=99\r\n"
                    "[正文矩形]\r\n左边=50\r\n顶边=180\r\n宽度=420\r\n高度=380\r\n边框类型=7\r\n"
                    "[链接矩形]\r\n左边=55\r\n顶边=610\r\n宽度=230\r\n高度=22\r\n边框类型=99\r\n"
                    "[标题字体]\r\n颜色=黄色\r\n大小=30\r\n删除线=是\r\n"
                    "[正文字体]\r\n颜色=白色\r\n大小=10\r\n下划线=是\r\n"
                    "[链接字体]\r\n颜色=红色\r\n大小=13\r\n加粗=是\r\n",
                    true,
                    {{"display", "0"}, {"timer", "0"}, {"backdrop.caption", "通知"}, {"title.caption", "通知"},
                     {"body.caption", AbsoluteText},
                     {"title.left", "100"}, {"title.top", "80"}, {"title.width", "310"}, {"title.height", "60"},
                     {"title.colour", "0x00FFFF"}, {"title.points", "30"}, {"title.strikeout", "1"},
                     {"body.left", "50"}, {"body.top", "180"}, {"body.width", "420"}, {"body.height", "380"},
                     {"body.colour", "0xFFFFFF"}, {"body.points", "10"}, {"body.underline", "1"},
                     {"link.left", "55"}, {"link.top", "610"}, {"link.width", "230"}, {"link.height", "22"},
                     {"link.colour", "0x0000FF"}, {"link.points", "13"}, {"link.weight", "700"}}},
        AppliedCase{"EveryKeyFourthValues",
                    "[主配置]\r\n存在时间=-3\r\n背景透明度=300\r\n显示链接=是\r\n"
                    "[标题矩形]\r\n边框类型=-1\r\n[正文矩形]\r\n边框类型=-1\r\n[链接矩形]\r\n边框类型=-1\r\n"
                    "[标题字体]\r\n颜色=绿色\r\n大小=18\r\n下划线=是\r\n"
                    "[正文字体]\r\n颜色=红色\r\n加粗=是\r\n"
                    "[链接字体]\r\n颜色=蓝色\r\n倾斜=是\r\n",
                    true,
                    {{"display", "-3"}, {"alpha", "255"},
                     {"title.colour", "0x00FF00"}, {"title.points", "18"}, {"title.underline", "1"},
                     {"body.colour", "0x0000FF"}, {"body.weight", "700"},
                     {"link.colour", "0xFF0000"}, {"link.italic", "1"}}},
        // The link's own keys are read only when it is shown.
        AppliedCase{"HiddenLinkKeepsItsDefinition",
                    "[主配置]\r\n显示链接=否\r\n链接显示=更多信息\r\n"
                    "[链接矩形]\r\n左边=31\r\n顶边=632\r\n宽度=133\r\n高度=25\r\n边框类型=5\r\n"
                    "[链接字体]\r\n颜色=绿色\r\n字体=隶书\r\n大小=11\r\n删除线=是\r\n",
                    false, {}},
        AppliedCase{"OnlyTheExactYesShowsTheLink",
                    "[主配置]\r\n显示链接=是的\r\n链接显示=更多信息\r\n[链接矩形]\r\n左边=31\r\n", false, {}}),
    [](const ::testing::TestParamInfo<AppliedCase>& info) { return std::string(info.param.Name); });

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--show") return ShowAndReport();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
