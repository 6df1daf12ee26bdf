// The font of one label, as the settings describe it.
#pragma once

#include <cstdint>
#include <string>

namespace settings {

struct FontSpec {
    std::int32_t Angle = 0;  // tenths of a degree; always upright here
    bool Bold = false;
    bool Italic = false;
    bool Strikeout = false;
    bool Underline = false;
    std::int32_t Size = 9;       // points
    std::string Face = "宋体";  // empty means no face was given
};

// The keys of a font section, in the order ReadFontSpec reads them; the four
// flags default to "否".
inline constexpr char FaceKey[] = "字体";
inline constexpr char SizeKey[] = "大小";
inline constexpr const char* FlagKeys[] = {"加粗", "倾斜", "删除线", "下划线"};
inline constexpr char FlagDefault[] = "否";

}  // namespace settings
