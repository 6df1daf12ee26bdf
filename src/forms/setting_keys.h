// The program's settings: every key of config.ini with its section, its
// default and what kind of value it holds. Start-up, the handlers and
// notice-check all read a key through its entry here, so a default or a
// name is stated once.
#pragma once

#include <string>
#include <vector>

#include "forms/default_web_address.h"
#include "forms/forms.h"

enum class SettingKind {
    Text,         // used as read
    WholeNumber,  // TextToInt
    Opacity,      // the backdrop's opacity rule
    Border,       // a whole number, 0 to 6, anything else none
    Colour,       // one of nine names, anything else black
    Face,         // a font's face name
    YesNo,        // yes exactly for "是"
    BodyPath,     // empty means notice.txt beside the program
};

struct SettingKey {
    const char* Section;
    const char* Key;
    const char* Default;
    SettingKind Kind;
};

inline constexpr char MainSection[] = "主配置";
inline constexpr SettingKey DisplayTimeKey{MainSection, "存在时间", "6", SettingKind::WholeNumber};
inline constexpr SettingKey OpacityKey{MainSection, "背景透明度", "220", SettingKind::Opacity};
inline constexpr SettingKey CaptionKey{MainSection, "程序标题", "公告", SettingKind::Text};
inline constexpr SettingKey BodyPathKey{MainSection, "正文路径", "", SettingKind::BodyPath};
inline constexpr SettingKey ShowLinkKey{MainSection, "显示链接", "否", SettingKind::YesNo};
inline constexpr SettingKey LinkCaptionKey{MainSection, "链接显示", DefaultWebAddress, SettingKind::Text};
inline constexpr SettingKey LinkAddressKey{MainSection, "链接地址", DefaultWebAddress, SettingKind::Text};

// A section that places a label: 左边, 顶边, 宽度, 高度, 边框类型.
struct RectangleSection {
    const char* Section;
    LabelRectangle Defaults;
};
inline constexpr RectangleSection TitleBox{"标题矩形", TitleRectangle};
inline constexpr RectangleSection BodyBox{"正文矩形", BodyRectangle};
inline constexpr RectangleSection LinkBox{"链接矩形", LinkRectangle};
inline constexpr const char* EdgeKeys[] = {"左边", "顶边", "宽度", "高度"};
inline constexpr char BorderKey[] = "边框类型";
inline constexpr char BorderDefault[] = "0";
inline constexpr int HighestBorderStyle = 6;

// A section that styles a label: 颜色, then the font keys of ReadFontSpec.
struct FontSection {
    const char* Section;
    const char* Face;
    const char* Size;
};
inline constexpr FontSection TitleFont{"标题字体", "楷体_GB2312", "28"};
inline constexpr FontSection BodyFont{"正文字体", "宋体", "12"};
inline constexpr FontSection LinkFont{"链接字体", "宋体", "10"};
inline constexpr char ColourKey[] = "颜色";
inline constexpr char ColourDefault[] = "黑色";

// The key's text from config.ini beside the program, or its default.
std::string ReadSettingOf(const SettingKey& key);

// One key as a checker lists it, defaults written out.
struct SettingEntry {
    const char* Section;
    const char* Key;
    std::string Default;
    SettingKind Kind;
};

// All 43 keys in the order the program reads them; 程序标题 once, though it
// is read twice with the same default; the link's keys last but the address.
std::vector<SettingEntry> SettingsInReadingOrder();
